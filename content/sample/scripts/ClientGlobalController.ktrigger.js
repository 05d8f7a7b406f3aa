// The client's global controller, stored as raw text under
// "Tutorial/ClientGlobalController.ktrigger". It is made on the first game
// login and kept for the process. After the login a player without a name
// gets the name window, a named player the main UI; setting the name then
// brings the main UI. The trigger "MainUIWelcome" greets the player on the
// first main UI and switches itself off, which the server keeps; the on-screen
// log keeps a line until another replaces it, so the greeting is emptied at
// the first page change and does not follow the player to every screen.
var Log = GetType('Tessil.TessilPlatform');
var Gui = GetType('Varnik.Functions.GuiFunction');
var triggers = GetActivator(GetType('Tessil.Controlling.Trigger'));

var welcomeShown = false;

var welcome = triggers.CreateInstance('MainUIWelcome', function (ctx) {
  Gui.AddUiLog(ctx, 'Welcome');
  welcomeShown = true;
  Gui.SetClientGlobalTriggerEnabled(ctx, 'MainUIWelcome', false);
});
welcome.AddEvent('GuiTypes.ktype|MainUIEntered');

function Enter(ctx) {
  welcome.IsEnabled = true;
}

function DoAction(ctx) {
  var value = ctx.Value;
  Log.LogDebug(ctx, 'ClientGlobalController ' + ctx.EventKey + (value === null || value === undefined ? '' : ' ' + value));
  if (ctx.EventKey == 'GuiTypes.ktype|OnPlayerLogin') {
    if (Gui.CheckSetUsername(ctx)) Gui.LoadMainUI(ctx);
  } else if (ctx.EventKey == 'GuiTypes.ktype|SetUsername') {
    Gui.LoadMainUI(ctx);
  } else if (ctx.EventKey == 'GuiTypes.ktype|MainUIEntered') {
    welcome.DoAction(ctx);
  } else if (ctx.EventKey == 'GuiTypes.ktype|OnTweenToPage' && welcomeShown) {
    welcomeShown = false;
    Gui.AddUiLog(ctx, '');
  }
}

function GetTrigger(name) {
  return name == 'MainUIWelcome' ? welcome : null;
}
