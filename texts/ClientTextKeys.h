#pragma once
// The keys of the client's own messages and labels. Each key K is a text
// record under "ClientText." + K, letter for letter; the code holds only the
// key. The table below is the one declaration of the keys: the members of
// ClientText and the key list come from it.
//
// X(K) for every key, grouped by topic, in declaration order.
#define VARNIK_CLIENT_TEXT_KEYS(X) \
    /* System notices */                                            \
    X(System_ResourceUpdated)                                       \
    X(System_ServerStopping)                                        \
    /* Results, refusals and notices */                             \
    X(BuyByDiamond)                                                 \
    X(DefendSuccess)                                                \
    X(DefendFail)                                                   \
    X(ChallengeSuccess)                                             \
    X(ChallengeFail)                                                \
    X(ReplayNotExist)                                               \
    X(CannotUse)                                                    \
    X(CanOpen)                                                      \
    X(ChannelNotIdle)                                               \
    X(ClientError)                                                  \
    X(ConnectionClosed)                                             \
    X(CookFinish)                                                   \
    X(DefendScoreDown)                                              \
    X(GoldFullError)                                                \
    X(GrabbedHotpotNotice)                                          \
    X(HotpotLost)                                                   \
    X(InvalidCast)                                                  \
    X(IsTutorial)                                                   \
    X(LvOpen)                                                       \
    X(RankOpen)                                                     \
    X(LvUpSuccess)                                                  \
    X(LevelUpByDiamond)                                             \
    X(MagicAddStep)                                                 \
    X(MagicItemByDiamond)                                           \
    X(MagicRandomPiece)                                             \
    X(MaxStrengthen)                                                \
    X(NotEnoughDiamond)                                             \
    X(NotEnoughGold)                                                \
    X(NotEnoughRing)                                                \
    X(NotEnoughGoldRing)                                            \
    X(NotEnoughVitality)                                            \
    X(NoEquipSlot)                                                  \
    X(NoOpenShop)                                                   \
    X(NoPermission)                                                 \
    X(OpenChallengeChestError)                                      \
    X(OpenChallengeChestLimit)                                      \
    X(OpenChestByGold)                                              \
    X(OpenCookingError)                                             \
    X(OpenGoldChestError)                                           \
    X(OpenHotpoSlotByDiamond)                                       \
    X(OpenRingChestError)                                           \
    X(OpenTimeChestError)                                           \
    X(ProtectCatNotice)                                             \
    X(ProtectEndTime)                                               \
    X(RingStrengthen)                                               \
    X(ServerInternalError)                                          \
    X(ServerNoResponse)                                             \
    X(ServerNotImplemented)                                         \
    X(StartBattleNoHotpot)                                          \
    X(StartBattleNoProtect)                                         \
    X(StartLevel)                                                   \
    X(StrengthenCDTime)                                             \
    X(StrengthenSuccess)                                            \
    X(UnCollect)                                                    \
    X(StrengthenTimes)                                              \
    X(UnknownRequest)                                               \
    X(UnLogin)                                                      \
    /* Counters and labels of shop, profile, cats and home page */  \
    X(AvailableStrengthenTimes)                                     \
    X(AvailableBuyTimes)                                            \
    X(Profile)                                                      \
    X(WinTimes)                                                     \
    X(ThreeStarTimes)                                               \
    X(DefendTimes)                                                  \
    X(DefendDiamonds)                                               \
    X(GoldCatHourMax)                                               \
    X(ProtectCarMaxProtectHour)                                     \
    X(PetBaseHP)                                                    \
    X(ChallengePetChest)                                            \
    X(TutorialLevel)                                                \
    X(BattleListEmpty)                                              \
    X(CastleNameWithLv)                                             \
    /* Questions and messages */                                    \
    X(AskForResending)                                              \
    X(AskOpenSiteChest)                                             \
    X(Message_HotpotLost)                                           \
    /* Kinds of reward and amount */                                \
    X(Type_Gold)                                                    \
    X(Type_Diamond)                                                 \
    X(Type_Ring)                                                    \
    X(Type_Vitality)                                                \
    X(Type_Exp)                                                     \
    X(Type_Level)                                                   \
    X(Type_Hotpot)                                                  \
    X(Type_Chest)                                                   \
    X(Type_Hour)                                                    \
    X(Type_Star)                                                    \
    X(Type_Point)                                                   \
    X(Type_Card)                                                    \
    X(Type_CardCount)                                               \
    /* Single-word labels and board names */                        \
    X(Strengthen)                                                   \
    X(Lv)                                                           \
    X(Castle)                                                       \
    X(Open)                                                         \
    X(Equip)                                                        \
    X(New)                                                          \
    X(Sort)                                                         \
    X(Energy)                                                       \
    X(BattleConsumeVitality)                                        \
    X(Dish)                                                         \
    X(LineDish)                                                     \
    X(CrossDish)                                                    \
    X(StickLength)                                                  \
    X(DishLength)                                                   \
    X(Step)                                                         \
    X(Rainbow)                                                      \
    X(Tower)                                                        \
    X(Obstacle)                                                     \
    X(Boss)                                                         \
    X(Piece)                                                        \
    X(Hour)                                                         \
    X(CurrentCharacterLevel)                                        \
    /* Phrases */                                                   \
    X(Phrase_CompondDish)                                           \
    X(Phrase_NumPiece)                                              \
    X(Phrase_NumRainbow)                                            \
    /* Currency questions */                                        \
    X(AskUseGold)                                                   \
    X(AskUseRing)                                                   \
    X(AskUseGoldRing)                                               \
    X(AskDiamondReplaceGold)                                        \
    X(AskDiamondReplaceRing)                                        \
    X(AskDiamondReplaceGoldRing)                                    \
    X(AskDiamondReplaceVitalityChallenge)                           \
    X(AskDiamondClearStrengthenCD)                                  \
    X(AskDiamondUseMaigc)                                           \
    X(AskOpenChestByDiamond)                                        \
    X(AskOpenCookingByDiamond)                                      \
    X(AskOpenCookingSlotByDiamond)                                  \
    X(NoDiamondReplaceGold)                                         \
    X(NoDiamondReplaceVitality)                                     \
    X(NoDiamondReplaceRing)                                         \
    X(NoDiamondReplaceGoldRing)                                     \
    /* Card and ability texts */                                    \
    X(StickLimitEnergyOne)                                          \
    X(AirForce)                                                     \
    X(AttackRate)                                                   \
    X(Attack)                                                       \
    X(Life)                                                         \
    X(ScoreRate)                                                    \
    X(AbilityPrefix)                                                \
    X(PassiveAbilitySuffix)                                         \
    X(UseLastSkill)                                                 \
    X(Pet_AbilityDesc_GroupAttack)                                  \
    X(Pet_AbilityDesc_Multiple)                                     \
    X(AttackDescriptionPrefix)                                      \
    X(DefendDescriptionPrefix)                                      \
    X(GoldDefendRate)                                               \
    X(ScoreDefendRate)                                              \
    X(ScoreAttackRate)                                              \
    X(HasCardLevelup)                                               \
    X(CastleLevelup)                                                \
    /* Tips and rank hints */                                       \
    X(Tips_AirForce)                                                \
    X(Tips_Life)                                                    \
    X(Tips_Melee)                                                   \
    X(Tips_Ranger)                                                  \
    X(Tips_ScoreRate)                                               \
    X(RankLevelNotEnougthToSHowCardInfo)                            \
    X(TipsCurrentRankLevel)                                         \
    /* Boot progress and errors */                                  \
    X(Boot_Connect_Failed)                                          \
    X(Boot_CheckVersion_Start)                                      \
    X(Boot_CheckVersion_Error)                                      \
    X(Boot_CheckVersion_NewAppVersion)                              \
    X(Boot_CheckVersion_NewUrlVersion)                              \
    X(Boot_CheckVersion_Finished)                                   \
    X(Boot_DownloadApp_Start)                                       \
    X(Boot_DownloadVersionInfo_Start)                               \
    X(Boot_DownloadVersionInfo_Error)                               \
    X(Boot_DownloadVersionInfo_Finished)                            \
    X(Boot_DownLoadFile_Start)                                      \
    X(Boot_DownloadFile_Finished)                                   \
    X(Boot_LoginAccount_Start)                                      \
    X(Boot_LoginAccount_Error)                                      \
    X(Boot_LoginAccount_ConfigError)                                \
    X(Boot_LoginAccount_MD5Incorrect)                               \
    X(Boot_LoginAccount_PasswordIncorrect)                          \
    X(Boot_LoginAccount_Finished)                                   \
    X(Boot_LoginGame_Start)                                         \
    X(Boot_LoginGame_Error)                                         \
    X(Boot_LoginGame_Finished)                                      \
    X(Boot_LoginGame_InChallenge)                                   \
    /* Player title on the board */                                 \
    X(PlayerTitle)                                                  \
    /* Stick operation hints */                                     \
    X(StickOp_ClickPop)                                             \
    X(StickOp_ClickFinishStep)                                      \
    X(StickOp_StickFull)                                            \
    /* In-game notices of the board, its pieces, pets and buffs */  \
    X(Game_Notice_DefendEditStart)                                  \
    X(Game_Notice_StepRestWarning)                                  \
    X(Game_Notice_FastEnergyMode)                                   \
    X(Game_Notice_PieceSleepOneStep)                                \
    X(Game_Notice_PieceWrapped)                                     \
    X(Game_Notice_MyTurn)                                           \
    X(Game_Notice_MyBuffAttack)                                     \
    X(Game_Notice_DefenderTurn)                                     \
    X(Game_Notice_DefenderBuffAttack)                               \
    X(Game_Notice_AssaultAttack)                                    \
    X(Game_Notice_CreateShield)                                     \
    X(Game_Notice_FillCard1)                                        \
    X(Game_Notice_FillCardAll)                                      \
    X(Game_Notice_CreateMultipleBuff)                               \
    X(Game_Notice_NotEnoughSpaceForMultiple)                        \
    X(Game_Notice_BlastDishLater)                                   \
    X(Game_Notice_StickAttackTwice)                                 \
    /* Defence set-up dialog */                                     \
    X(DefenseSetup_Btn_Landing)                                     \
    X(DefenseSetup_Btn_Edit)                                        \
    X(DefenseSetup_Diag_ApplyEdit)                                  \
    X(DefenseSetup_Diag_CancelEdit)                                 \
    /* End of a level or battle */                                  \
    X(LevelClearedTitle)                                            \
    X(ChallengeWinTitle)                                            \
    X(LevelFailedReason_Target)                                     \
    X(LevelFailedReason_Tower)                                      \
    X(LevelFailedReason_Score)                                      \
    X(LevelCondition)                                               \
    X(LevelConditionOK)                                             \
    /* Ability box and protection cat */                            \
    X(AdditionBox_LevelUpPreview)                                   \
    X(ProtectCatTime)                                               \
    X(ProtectCatCD)                                                 \
    /* Card information window */                                   \
    X(EnergyInfo_ProfessionMismatch)                                \
    X(EnergyInfo_EnergyBallOnly)                                    \
    X(EnergyInfo_AnyFavorateFoodMode)                               \
    X(UnlockInfo_UnlockInChest)                                     \
    X(UnlockInfo_UnlockInQuest)                                     \
    X(Warning_NotEnoughCharacterLevel)                              \
    X(Warning_CanNotEquipThisCard)                                  \
    /* Stick information tips */                                    \
    X(StickInfo_StickLength)                                        \
    X(StickInfo_StickNumFood)                                       \
    X(StickInfo_StickTouchPower)                                    \
    X(StickInfo_DishLength)                                         \
    /* Quest notices and the site's chest */                        \
    X(BankingChestTitle)                                            \
    X(QuestAdded)                                                   \
    X(QuestCompleted)                                               \
    X(QuestProgress)                                                \
    /* Key events */                                                \
    X(KeyEvent_SystemOpened)                                        \
    X(KeyEvent_ProfessionUnlocked)                                  \
    /* Button captions of the quest dialog */                       \
    X(ButtonText_Enter)                                             \
    X(ButtonText_Goto)                                              \
    X(ButtonText_Claim)                                             \
    /* Status texts */                                              \
    X(StatusCodes_None)                                             \
    X(StatusCodes_ServerInternalError)                              \
    X(StatusCodes_ServerNoResponse)                                 \
    X(StatusCodes_ServerNotImplemented)                             \
    X(StatusCodes_UnknownRequest)                                   \
    X(StatusCodes_ConnectionClosed)                                 \
    X(StatusCodes_ClientError)                                      \
    X(StatusCodes_ChannelNotIdle)                                   \
    X(StatusCodes_UnLogin)                                          \
    X(StatusCodes_NoPermission)                                     \
    X(StatusCodes_InvalidCast)                                      \
    /* Declared after all other keys */                             \
    X(Game_Notice_FillCardFailed)
