// The lesson of the level Level_Tutorial_1, stored as raw text under
// "Tutorial/FirstTapLesson.ktrigger". It begins as the board sets its first step up
// (the board is there then): the level may not be cleared while the lesson
// runs, and the teacher greets the player. Once confirmed, one food of
// the bottom row is lit with a finger on it, and only that cell takes a tap.
// The tap sends the food up the stick, and a dialogue of three lines
// follows; when that dialogue ends the light goes and the battle step
// begins: a pet joins the player's row with its energy full, its skill card
// gets the finger, and once the player casts it the finger goes, a branch
// stick is put on and the level may be cleared again.
var Log = GetType('Tessil.TessilPlatform');
var Gui = GetType('Varnik.Functions.GuiFunction');
var Cell = GetType('Varnik.Functions.UVPosition');

var Dialogue = 'Dialog_FirstTap';
var MainLayer = 1;
var Teacher = 0;         // TutorialCharacterTypes.Teacher
var Bottom = 2;          // Valigns.Bottom
var ConfirmButton = 1;   // TutorialDialogModes.ConfirmButton
var FingerUp = 1;        // FingerDir.Up
var TapU = 3;
var TapV = 7;
var MySide = 0;          // PlayerSides.MySide
var LessonPet = 'Pet.Hawk';
var LessonStick = 'Stick.Branch';

// Waiting, Greeting, Tapping, Talking, Charging, Casting, then Done.
var stage = 'None';

function Say(ctx, text) {
  Log.LogInfo(ctx, 'FirstTapLesson: ' + text);
}

function Start(ctx) {
  stage = 'Waiting';
  Say(ctx, 'start');
}

function Stop(ctx) {
  Say(ctx, 'stop in ' + stage);
}

function DoAction(ctx) {
  var key = ctx.EventKey;
  if (stage == 'Waiting' && key == 'GuiTypes.ktype|LevelInitializeStep') {
    stage = 'Greeting';
    Say(ctx, 'greet');
    Gui.SetCanClearLevel(ctx, false);
    Gui.ShowCharacterMessage(ctx, Teacher, '点一下亮着的串串，把它串上竹签。', Bottom, ConfirmButton, false);
  } else if (stage == 'Greeting' && key == 'GuiTypes.ktype|TutorialOK') {
    stage = 'Tapping';
    Say(ctx, 'light the cell ' + TapU + ',' + TapV);
    Gui.HighlightPieces(ctx, [new Cell(TapU, TapV)], MainLayer, FingerUp);
  } else if (stage == 'Tapping' && key == 'GuiTypes.ktype|StickPierce') {
    stage = 'Talking';
    Say(ctx, 'the cell was tapped');
    Gui.ShowDialogSequence(ctx, Dialogue);
  } else if (stage == 'Talking' && key == 'GuiTypes.ktype|DialogSequenceOK' &&
             Gui.GetIsTriggeringDialogSequance(ctx, Dialogue)) {
    stage = 'Charging';
    Gui.CancelHighlightPieces(ctx, MainLayer);
    Say(ctx, 'bring the pet ' + LessonPet);
    Gui.AddGamePet(ctx, MySide, LessonPet, 1, true);
    Gui.FillAllPetEnergyToMax(ctx, MySide);
  } else if (stage == 'Charging' && key == 'GuiTypes.ktype|AttackerAddFoodEnergy') {
    var ready = Gui.GetFirstSkillReadyIndex(ctx, MySide);
    if (ready >= 0) {
      stage = 'Casting';
      Say(ctx, 'point at the skill ' + ready);
      Gui.HighlighSkill(ctx, MySide, ready, true);
    }
  } else if (stage == 'Casting' && key == 'GuiTypes.ktype|SkillUsedAttack') {
    stage = 'Done';
    Gui.HighlighSkill(ctx, MySide, 0, false);
    Gui.SetupStick(ctx, LessonStick, true);
    Gui.SetCanClearLevel(ctx, true);
    Say(ctx, 'done');
  }
}
