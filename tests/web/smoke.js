const b = require("./browser");
(async () => {
    const server = await b.serve(process.argv[2]);
    const browser = await b.launch();
    const page = await b.openGame(browser, server, {seed: 7});
    page.on("console", (m) => console.log("console:", m.text()));
    console.log(await b.command(page, "wait 0.5"));
    console.log(await b.command(page, "shot splash.png"));
    await b.saveShot(page, "splash.png", "/tmp/web_splash.png");
    console.log(await b.command(page, "wait 1.2"));
    console.log(await b.command(page, "expect-scene MainMenuScene"));
    console.log(await b.command(page, "shot menu.png"));
    await b.saveShot(page, "menu.png", "/tmp/web_menu.png");
    console.log((await b.readTrace(page)).slice(0, 12).join("\n"));
    await browser.close();
    await server.close();
})().catch((e) => { console.error(e); process.exit(1); });
