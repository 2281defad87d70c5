#!/bin/sh
# Debian packages the asset generator and the asset tests need.
set -e
apt-get install -y python3 python3-pil python3-numpy espeak-ng sox libsox-fmt-mp3 lame \
    fonts-dejavu-core fonts-dejavu-extra zopfli fonttools webp \
    cmake g++ pkg-config libgtest-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libtinyxml2-dev \
    libwebp-dev
