// A flow's lists, each with a comment that the table holds to its rows' tasks: the first true, each other
// wrong once.

Rows Screen() {
  return {
      // The greeting (`TASK_GREETING` 1), the offer (`TASK_OFFER` 2) and the tip (`TASK_TIP` 3).
      .true_one =
          {
              QueueGreeting,
              {Both, QueueOffer},
              {AlternativeOnly, QueueTip},
              Quiet,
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
  };
}
