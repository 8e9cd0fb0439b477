-- The side quests of the story, each judged when a level of its range ends.
quests = {
    serve_five = {name = "quest_serve", units = "quest_customers", minlevel = 1, maxlevel = 10,
                  compvalue = "customers_served", compare = "greaterthan+equal", threshold = 5,
                  reward = "apron", rewardcategory = "gameplay", rewardtype = "reveal"},
    earn_big = {name = "quest_earn", minlevel = 4, maxlevel = 6, compvalue = "current_level_total",
                compare = "greaterthan+equal", threshold = 500, reward = "250", rewardtype = "money",
                format = "currency", display = 1},
}
