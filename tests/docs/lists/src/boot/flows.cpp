// A flow's lists, each with a comment that the table holds to its rows' tasks: the first true, each list
// after it, or its rows' entry in the table, wrong once, and last a single hook, which the table need not
// name.

Rows Screen() {
  return {
      // The greeting (`TASK_GREETING` 1), the offer (`TASK_OFFER` 2) and the tip (`TASK_TIP` 3).
      .true_one =
          {
              QueueGreeting,
              {Both, QueueOffer},
              {AlternativeOnly, QueueTip},
              Quiet,  // quiet, as the table says
              MakeEntrance<Badge>(),
          },
      // The greeting (`TASK_GREETING` 1), and no word of the offer.
      .left_out = {QueueGreeting, QueueOffer},
      // The tip (`TASK_TIP` 3) and a guide that no row queues (`TASK_GUIDE` 4).
      .names_another = {QueueTip},
      // The guide (`TASK_GUIDE` 5).
      .wrong = {QueueGuide},
      // The greeting (`TASK_GREETING` 1) and the offer (`TASK_OFFER`, 2).
      .unnamed = {QueueGreeting, QueueOffer},
      // The guide (`TASK_GUIDE` 4), and a row that the table leaves out.
      .untabled = {QueueGuide, Quiet},
      // The guide (`TASK_GUIDE` 4), along a call that the row does not make.
      .broken = {QueueLateGuide},
      // The guide (`TASK_GUIDE` 4), which the table says the tip's row queues.
      .mislabelled = {QueueTip},
      // The offer (`TASK_OFFER` 2), along a way that begins at another row.
      .misrouted = {QueueGreeting},
      // The guide (`TASK_GUIDE` 4), along a way through a function that its file does not define.
      .undefined = {QueueGuide},
      // The greeting (`TASK_GREETING` 1), passing by a tip that its way no longer names.
      .passing = {QueueGreeting},
      // A list that the table does not name.
      .forgotten = {Quiet},
      // Rows that the table calls quiet: one names a priority, one calls a call of the tip's way, one a
      // member of whose does, one whose file the table does not say, one that its file does not define.
      .quiet_reader = {QueueGreeting},
      .quiet_caller = {QueueLateGuide},
      .quiet_entrance = {MakeEntrance<Banner>()},
      .quiet_fileless = {Quiet},
      .quiet_undefined = {Quiet},
      // A single hook, which is no list of rows.
      .closing = Quiet,
  };
}
