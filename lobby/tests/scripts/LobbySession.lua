-- The lobby scripts of one short session: after the store login the lobby opens, the shop is filled
-- from its tables, the mail list from the inbox, the room screen gets its last option page, and the
-- hero carousel reports the hero picked. The screens come as globals, the way the lobby's panels
-- would find them: loginScreen, lobbyScreen, shopTab, shopCards, mailEntries, room, rulesPage,
-- heroCarousel.
Session = { log = {}, bought = {} }

local function note(text) Session.log[#Session.log + 1] = text end

function Session.Log()
  local text = table.concat(Session.log, ',')
  Session.log = {}
  return text
end

RoomMessageMgr = {}

function RoomMessageMgr.HttpLoginIn(channel, authJson)
  Session.loggedIn = channel == 'platform' and authJson ~= nil and authJson ~= ''
  note('login ' .. channel)
  Lobby.Open()
end

function RoomMessageMgr.GetPlatformName(name)
  Session.player = name
  note('player ' .. name)
end

Lobby = {}

function Lobby.Open()
  loginScreen:SetActive(false)
  lobbyScreen:SetActive(true)
  Lobby.FillShop()
  Lobby.FillMail()
  room:AddConfig(rulesPage)
  heroCarousel:Init()
end

function Lobby.FillShop()
  local heroes = {}
  for _, row in ipairs(Corvane.Util.GetShopRoleNameList()) do heroes[row.Id] = row.ResName end
  shopTab:SetInfo(nil, nil, 'Heroes')
  shopTab:SetState(true)
  for i, row in ipairs(Corvane.Util.GetShopList()) do
    local card = shopCards[i]
    if card == nil then break end
    card:SetItemId(row.Id)
    card:SetItemName(row.Name)
    card:SetPrice(tostring(row.Price), row.Price)
    card:SetQuality(nil, row.Quality, nil)
    card:SetCurType(0)
    card:SetBuyBtn('buy_' .. row.Id, function() UIShopCtrl.Buy(card) end)
    card:SetItemBtn('item_' .. row.Id, function() UIShopCtrl.Show(heroes[card.m_ItemId]) end)
  end
end

UIShopCtrl = {}

function UIShopCtrl.Buy(card)
  card:SetCurType(2)
  Session.bought[#Session.bought + 1] = card.m_ItemName
  note('buy ' .. card.m_ItemName)
end

function UIShopCtrl.Show(resName)
  Session.shown = resName
  note('show ' .. resName)
end

function UIShopCtrl.OnBeginDrag() note('spin') end
function UIShopCtrl.OnDrag() end
function UIShopCtrl.OnEndDrag() note('spun') end

local inbox = {
  { id = 31, title = 'Welcome', from = 'Coach <b>', kind = 1 },
  { id = 32, title = 'Match reward', from = 'Club', kind = 2 },
}

function Lobby.FillMail()
  for i, mail in ipairs(inbox) do
    local entry = mailEntries[i]
    entry.gameObject.name = 'mail_' .. mail.id
    entry.m_EmailId = mail.id
    entry:SetEmailTittle(mail.title)
    entry:SetPlayerName(mail.from)
    entry:SetState(mail.kind)
    entry:SetBgFunc(function(go)
      Session.opened = go.name
      note('open ' .. go.name)
    end)
  end
end

UISelectFootBallerCtrl = {}

function UISelectFootBallerCtrl.SetRole(card)
  Session.hero = card and card.name or nil
  note('hero ' .. tostring(Session.hero))
end
