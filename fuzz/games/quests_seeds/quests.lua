quests = {
  Served = { name = "q_served", units = "u_customers", minlevel = 1, maxlevel = 3, threshold = 5,
             compare = "greaterthan+equal", compvalue = "served", reward = "A", rewardcategory = "" },
  money = { name = "q_money", minlevel = 0, maxlevel = 2, threshold = 3, compare = "<", compvalue = "spills",
            reward = "250", rewardtype = "Money", display = 1, format = "currency" },
  hidden = { minlevel = 1, maxlevel = 1, compare = "not+equal", reward = "a", rewardtype = "reveal", display = 2 },
  junk = 5,
}
