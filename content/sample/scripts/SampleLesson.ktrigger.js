// The sample lesson, stored as raw text under "Tutorial/SampleLesson.ktrigger".
// Welcome waits for a tap; the tap moves on to Practice one second later;
// Practice moves on to Finished by itself two seconds after it begins. The
// "skip" trigger is never enabled, so its key does nothing.
var Log = GetType('Tessil.TessilPlatform');
var Ctl = GetType('Tessil.Extensions.ControllerPlatform');
var machine = GetActivator(GetType('Tessil.Controlling.StateMachine')).CreateInstance();
var states = GetActivator(GetType('Tessil.Controlling.State'));
var triggers = GetActivator(GetType('Tessil.Controlling.Trigger'));
var updates = 0;

function Say(ctx, text) {
  Log.LogInfo(ctx, text);
}

var welcome = states.CreateInstance('Welcome',
  function (ctx) { updates = 0; Say(ctx, 'Welcome: tap to begin'); },
  function (ctx) { Say(ctx, 'Welcome ends after ' + updates + ' updates'); },
  function (ctx) { updates++; });
var practice = states.CreateInstance('Practice',
  function (ctx) {
    updates = 0;
    Say(ctx, 'Practice begins on ' + ctx.EventKey);
    Ctl.ChangeToNextStateDelayed(ctx, machine, 2);
  },
  function (ctx) { Say(ctx, 'Practice ends after ' + updates + ' updates'); },
  function (ctx) { updates++; });
var finished = states.CreateInstance('Finished',
  function (ctx) { Say(ctx, 'Finished'); });

var begin = triggers.CreateInstance('begin', function (ctx) {
  Say(ctx, 'begin on ' + ctx.EventKey);
  Ctl.ChangeStateDelayed(ctx, practice, 1);
});
begin.AddEvent('tap');
var skip = triggers.CreateInstance('skip', function (ctx) { Say(ctx, 'skipped'); });
skip.AddEvent('skip');
skip.AddEvent('tap');
welcome.AddTrigger(begin);
welcome.AddTrigger(skip);

machine.AddState(welcome);
machine.AddState(practice);
machine.AddState(finished);

function Start(ctx) {
  begin.IsEnabled = true;
  machine.ChangeState(ctx, welcome);
}
function Stop(ctx) {
  Say(ctx, 'Stopping in ' + (machine.CurrentState ? machine.CurrentState.Name : 'no state'));
  machine.Exit(ctx);
}
function Update(ctx) { machine.Update(ctx); }
function DoAction(ctx) { machine.DoAction(ctx); }
function GetTrigger(name) { return machine.FindTrigger(name); }
function GetState(name) { return machine.GetStateByName(name); }
function StateStateManager(name) { return machine; }
