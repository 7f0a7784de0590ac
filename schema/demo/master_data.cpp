// Master data of the demo company: who it trades with, who works there, what it
// sells, and how its books are set up.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "schema/demo/builders.h"
#include "schema/demo/calendar.h"

namespace qomar::schema::demo {
namespace {

constexpr int kYears = 2;
constexpr int kCurrentPeriod = 6;  // of the second year
// Add_contacts draws late starters from the periods after the current one up to this one, so this
// must stay later than kCurrentPeriod or that draw has an empty range.
constexpr int kLastPeriod = 9;     // of the second year: documents run on after the current period

// Left-pads with zeros up to width and never cuts a longer number: pad(7, 3) gives "007" and
// pad(1234, 3) gives "1234". The size comparison comes first so the unsigned subtraction never
// goes below zero.
std::string pad(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// Ids are one-based positions in data.items, so items[id - 1].id == id holds only while items are
// appended and never removed. Departments, employees, customers, suppliers and products all share
// this one id sequence, and the new id is returned so callers can link to the row.
int add_item(DemoData& data, int item_class, std::string number, std::string name, int level, bool detail) {
  Item item;
  item.id = static_cast<int>(data.items.size()) + 1;
  item.item_class = item_class;
  item.number = std::move(number);
  item.name = std::move(name);
  item.level = level;
  item.detail = detail;
  data.items.push_back(std::move(item));
  return data.items.back().id;
}

// Same scheme as add_item: ids are one-based positions in data.codes, shared across all kinds, so
// a code is identified by kind and number together, not by number alone.
int add_code(DemoData& data, int kind, std::string number, std::string name) {
  Code code;
  code.id = static_cast<int>(data.codes.size()) + 1;
  code.kind = kind;
  code.number = std::move(number);
  code.name = std::move(name);
  data.codes.push_back(std::move(code));
  return data.codes.back().id;
}

// Must run before add_contacts, which reads the current and last year and period fields through
// period_index.
void add_calendar_and_settings(DemoData& data) {
  data.first_year = kFirstYear;
  data.first_period = 1;
  data.current_year = kFirstYear + 1;
  data.current_period = kCurrentPeriod;
  data.last_year = kFirstYear + 1;
  data.last_period = kLastPeriod;
  // Builds 24 monthly periods in year then month order, each running from day 1 to the month's
  // last day as given by days_in_month.
  for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
    for (int month = 1; month <= 12; ++month) {
      data.calendar.push_back(Period{year, month, Date{year, month, 1}, Date{year, month, days_in_month(year, month)}});
    }
  }
  const std::string use_year = std::to_string(data.first_year);
  const std::string use_period = std::to_string(data.first_period);
  const std::string cur_year = std::to_string(data.current_year);
  const std::string cur_period = std::to_string(data.current_period);
  // Each side gets the same five settings under keys prefixed "FAR" or "FAP", for example
  // "FARUseYear" and "FAPCurYear".
  for (const char* side : {"AR", "AP"}) {
    const std::string f = std::string("F") + side;
    data.settings.push_back({true, "ARP", f + "UseYear", use_year});
    data.settings.push_back({true, "ARP", f + "UsePeriod", use_period});
    data.settings.push_back({true, "ARP", f + "CurYear", cur_year});
    data.settings.push_back({true, "ARP", f + "CurPeriod", cur_period});
    data.settings.push_back({true, "ARP", f + "PreNeedVoucher", "0"});
  }
  data.settings.push_back({false, "GL", "PeriodCount", "12"});
  data.settings.push_back({false, "GL", "StartYear", use_year});
  data.settings.push_back({false, "GL", "StartPeriod", use_period});
  data.settings.push_back({false, "IC", "StartYear", use_year});
  data.settings.push_back({false, "IC", "StartPeriod", use_period});
  data.settings.push_back({false, "IC", "MakeZanGuVoucher", "1"});
  data.settings.push_back({false, "IC", "ZanGuDiffMethod", "0"});
  data.settings.push_back({false, "COM", "StartYear", use_year});
  data.settings.push_back({false, "COM", "StartPeriod", use_period});
  // The name statements sent to contacts carry.
  data.settings.push_back({false, "General", "CompanyName", "Qomar Trading Co., Ltd."});
}

// Currency ids 1 to 3 are referred to by number elsewhere: add_contacts treats currency 1 as
// domestic and gives foreign contacts 2 or 3.
void add_currencies_and_accounts(DemoData& data) {
  data.currencies = {
      {1, "RMB", "人民币", 2, kRateOne, '*'},
      {2, "USD", "美元", 2, 71200, '*'},
      {3, "EUR", "欧元", 2, 78400, '*'},
  };
  // The last field of each account is 1 or -1.
  data.accounts = {
      {1001, "1002", "银行存款", 1},      {1002, "1122", "应收账款", 1},  {1003, "1123", "预付账款", 1},
      {1004, "1221", "其他应收款", 1},    {1005, "1231", "坏账准备", -1}, {1006, "1405", "库存商品", 1},
      {1007, "2202", "应付账款", -1},     {1008, "2203", "预收账款", -1}, {1009, "2241", "其他应付款", -1},
      {1010, "6001", "主营业务收入", -1}, {1011, "6603", "财务费用", 1},  {1012, "6702", "信用减值损失", 1},
  };
}

// Departments and the employees of each; returns the employee ids by department.
struct Staff {
  // Item ids of those two departments; purchasing is the department given to every supplier.
  int purchasing = 0, finance = 0;
  std::vector<int> sales_groups;            // department ids, one per domestic sales region
  // Parallel to data.departments: positions 0 to 2 are the three sales groups, then purchasing,
  // finance and warehouse, and add_contacts indexes this by sales-group position.
  std::vector<std::vector<int>> employees;  // by index of data.departments
};

// The "01" parent is created as a non-detail item and kept out of data.departments; only its three
// children and the other three departments go in. Counts are matched to departments by position,
// so data.departments must be empty on entry, or counts[d] would run past its six entries.
Staff add_staff(DemoData& data, Random& random, int contacts) {
  Staff staff;
  add_item(data, item_class::kDepartment, "01", "销售部", 1, false);
  const std::array<const char*, 3> groups = {"销售一组", "销售二组", "销售三组"};
  for (size_t i = 0; i < groups.size(); ++i) {
    const int id = add_item(data, item_class::kDepartment, "01." + pad(static_cast<int>(i) + 1, 2), groups[i], 2, true);
    staff.sales_groups.push_back(id);
    data.departments.push_back(id);
  }
  staff.purchasing = add_item(data, item_class::kDepartment, "02", "采购部", 1, true);
  staff.finance = add_item(data, item_class::kDepartment, "03", "财务部", 1, true);
  data.departments.push_back(staff.purchasing);
  data.departments.push_back(staff.finance);
  data.departments.push_back(add_item(data, item_class::kDepartment, "04", "仓储部", 1, true));

  static constexpr std::array<const char*, 20> kSurnames = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴",
                                                            "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高"};
  static constexpr std::array<const char*, 24> kGiven = {"伟", "芳",   "娜", "敏", "静", "丽",   "强",   "磊",
                                                         "军", "洋",   "勇", "艳", "杰", "娟",   "涛",   "明",
                                                         "超", "秀英", "霞", "平", "刚", "桂英", "建华", "晓东"};
  // Salespeople grow with the number of contacts; the back office stays small.
  const int per_sales_group = std::max(2, contacts / 40);
  // Example with 200 contacts: 5 per sales group, purchasing max(2, 3) = 3, finance 2, warehouse
  // 1. With 40 contacts it is 2, 2, 2, 2, 2, 1. Every sales group and purchasing gets at least two
  // people, which add_contacts needs to pick a distinct alternate employee.
  const std::vector<int> counts = {per_sales_group, per_sales_group, per_sales_group, std::max(2, contacts / 60), 2, 1};
  std::set<std::string> names;
  int number = 0;
  staff.employees.resize(data.departments.size());
  for (size_t d = 0; d < data.departments.size(); ++d) {
    for (int i = 0; i < counts[d]; ++i) {
      std::string name;
      do {
        name = std::string(kSurnames[random.index(kSurnames.size())]) + kGiven[random.index(kGiven.size())];
      } while (!names.insert(name).second && names.size() < kSurnames.size() * kGiven.size());
      // Employee numbers run 001, 002, and so on across all departments, not restarting per
      // department.
      const int id = add_item(data, item_class::kEmployee, pad(++number, 3), name, 1, true);
      data.employees.push_back(id);
      staff.employees[d].push_back(id);
    }
  }
  return staff;
}

// Add_contacts looks these up by number. Types 01 to 03 are drawn for customers and 04 or 05 for
// suppliers. Regions 01 to 05 line up with cities_by_region and the customer groups, and 06 marks
// foreign contacts.
void add_codes(DemoData& data) {
  for (const auto& [number, name] : std::vector<std::pair<const char*, const char*>>{
           {"01", "重点客户"}, {"02", "普通客户"}, {"03", "代理商"}, {"04", "长期供应商"}, {"05", "临时供应商"}}) {
    add_code(data, kCodeType, number, name);
  }
  for (const auto& [number, name] : std::vector<std::pair<const char*, const char*>>{
           {"01", "华北"}, {"02", "华东"}, {"03", "华南"}, {"04", "西南"}, {"05", "华中"}, {"06", "海外"}}) {
    add_code(data, kCodeRegion, number, name);
  }
  for (const auto& [number, name] : std::vector<std::pair<const char*, const char*>>{
           {"01", "批发"}, {"02", "零售"}, {"03", "制造"}, {"04", "餐饮"}, {"05", "电子商务"}, {"06", "物流"}}) {
    add_code(data, kCodeTrade, number, name);
  }
}

// Linear search over all codes. Returns 0 when nothing matches, which cannot clash because code
// ids start at 1.
int code_id(const DemoData& data, int kind, const std::string& number) {
  for (const auto& code : data.codes) {
    if (code.kind == kind && code.number == number) return code.id;
  }
  return 0;
}

// Runs after add_contacts, so product item ids come after every contact's.
void add_products(DemoData& data, Random& random) {
  // Unit ids here are the ones kKinds refers to in its unit field.
  data.units = {{1, "个"}, {2, "箱"}, {3, "千克"}, {4, "台"}, {5, "米"}};
  struct Kind {
    const char* name;
    const char* model;
    int unit;
    int min_yuan, max_yuan;
  };
  static const std::vector<Kind> kKinds = {
      {"不锈钢保温杯", "500ml", 1, 20, 60},  {"陶瓷餐具套装", "16件", 2, 120, 380},
      {"办公椅", "人体工学", 1, 260, 900},   {"LED台灯", "12W", 1, 45, 160},
      {"电热水壶", "1.7L", 1, 70, 220},      {"食用油", "5L", 2, 90, 180},
      {"大米", "东北粳米", 3, 4, 9},         {"打印纸", "A4 70g", 2, 110, 170},
      {"空气净化器", "KJ300", 4, 600, 1800}, {"网线", "超六类", 5, 2, 6},
      {"蓝牙耳机", "TWS", 1, 80, 300},       {"收纳箱", "60L", 1, 25, 70},
      {"电饭煲", "4L", 4, 180, 520},         {"茶叶", "龙井", 3, 300, 900},
      {"儿童玩具积木", "300粒", 2, 60, 200}, {"户外帐篷", "双人", 1, 220, 800},
  };
  for (size_t i = 0; i < kKinds.size(); ++i) {
    Product product;
    product.number = "P" + pad(static_cast<int>(i) + 1, 4);
    product.name = kKinds[i].name;
    product.model = kKinds[i].model;
    product.unit_id = kKinds[i].unit;
    // Price is in hundredths: a whole amount between min_yuan and max_yuan times 100, plus
    // random.between(0, 1) times 50. A draw of 37 then 1 gives 3750.
    product.price = random.between(kKinds[i].min_yuan, kKinds[i].max_yuan) * 100 + random.between(0, 1) * 50;
    product.item_id = add_item(data, item_class::kProduct, product.number, product.name, 1, true);
    data.products.push_back(std::move(product));
  }
}

// The five lists are in region code order 01 to 05, so index g is customer group g and region code
// pad(g + 1, 2). Overseas, region 06, has no list.
const std::vector<std::vector<const char*>>& cities_by_region() {
  static const std::vector<std::vector<const char*>> kCities = {
      {"北京", "天津", "石家庄", "太原", "呼和浩特"},
      {"上海", "杭州", "南京", "苏州", "宁波", "合肥", "济南", "青岛", "福州", "厦门"},
      {"广州", "深圳", "东莞", "佛山", "南宁", "海口"},
      {"成都", "重庆", "昆明", "贵阳"},
      {"武汉", "长沙", "郑州", "南昌"},
  };
  return kCities;
}

// Keeps the first use of a name and numbers later repeats from 2: with "X" and "X(2)" taken, the
// next "X" becomes "X(3)". Customers and suppliers share one set, so names are unique across both.
std::string unique_name(std::set<std::string>& used, std::string name) {
  if (used.insert(name).second) return name;
  for (int i = 2;; ++i) {
    std::string numbered = name + "(" + std::to_string(i) + ")";
    if (used.insert(numbered).second) return numbered;
  }
}

// Needs codes, staff and calendar fields already in data. Creates customers first, then suppliers,
// each grouped under a non-detail parent item, then assigns activity weights and payment behaviour
// over all contacts together.
void add_contacts(DemoData& data, Random& random, int contacts, const Staff& staff) {
  static constexpr std::array<const char*, 20> kBrands = {"华兴", "恒达", "宏远", "金鼎", "瑞丰", "鑫源", "永盛",
                                                          "天成", "嘉禾", "海纳", "聚丰", "安泰", "新锐", "东方",
                                                          "博信", "长青", "汇通", "中联", "正泰", "润达"};
  static constexpr std::array<const char*, 8> kCustomerTrades = {"商贸", "百货", "电子", "超市",
                                                                 "贸易", "五金", "建材", "食品"};
  static constexpr std::array<const char*, 8> kSupplierTrades = {"机械", "塑胶", "包装", "纺织",
                                                                 "化工", "电器", "物流", "实业"};
  static const std::vector<const char*> kForeignCustomers = {
      "O'Neill Imports Ltd.", "Pacific Rim Trading Co.", "Harbor Light GmbH",        "Nordic Home AB",
      "Sunrise Foods Inc.",   "Blue River Trading LLC",  "Maple Leaf Supplies Ltd.", "Alpine Tools AG"};
  static const std::vector<const char*> kForeignSuppliers = {"Kessler Maschinenbau GmbH", "Atlantic Components Inc.",
                                                             "D'Angelo Ceramiche S.p.A.", "Rhein Chemie AG",
                                                             "Great Lakes Packaging LLC", "Osaka Precision Co., Ltd."};

  // Customers are about 60%, rounded: 25 contacts give (150 + 5) / 10 = 15 customers and 10
  // suppliers, with one foreign of each. The minimums can push the total above the request: 2
  // contacts give 2 customers and 2 suppliers.
  const int customers = std::max(2, (contacts * 6 + 5) / 10);
  const int suppliers = std::max(2, contacts - customers);
  const int foreign_customers = std::max(1, customers / 12);
  const int foreign_suppliers = std::max(1, suppliers / 12);
  std::set<std::string> used_names;

  // Customers: one group per region, leaves numbered within their group.
  const std::array<const char*, 6> customer_groups = {"华北客户", "华东客户", "华南客户",
                                                      "西南客户", "华中客户", "海外客户"};
  std::vector<std::vector<int>> leaves_by_group(customer_groups.size());
  std::vector<int> region_of(customers);
  for (int i = 0; i < customers; ++i) {
    // The last foreign_customers indices are overseas. Others take weighted regions, 4 of 10 slots
    // for index 1, 2 each for 0 and 2, and 1 each for 3 and 4.
    if (i >= customers - foreign_customers) {
      region_of[i] = 5;
    } else {
      // East China trades the most.
      static constexpr std::array<int, 10> kRegionWeights = {0, 1, 1, 1, 1, 2, 2, 3, 4, 0};
      region_of[i] = kRegionWeights[random.index(kRegionWeights.size())];
    }
  }
  // A group item is created only for a region that has customers, so group numbers keep the
  // region's number and may skip values. Leaves are numbered like "02.001" within their group.
  for (size_t g = 0; g < customer_groups.size(); ++g) {
    const bool used = std::count(region_of.begin(), region_of.end(), static_cast<int>(g)) > 0;
    if (!used) continue;
    const std::string group_number = pad(static_cast<int>(g) + 1, 2);
    add_item(data, item_class::kCustomer, group_number, customer_groups[g], 1, false);
    int leaf = 0;
    for (int i = 0; i < customers; ++i) {
      if (region_of[i] != static_cast<int>(g)) continue;
      Contact contact;
      contact.customer = true;
      std::string name;
      // k counts foreign customers so far. Names cycle through the list and gain a suffix after
      // the first round: k = 9 picks the second name plus " No.2". Currency alternates 2, 3, 2,
      // and so on.
      if (g == 5) {
        const int k = static_cast<int>(leaves_by_group[g].size());
        name = kForeignCustomers[k % kForeignCustomers.size()];
        if (k >= static_cast<int>(kForeignCustomers.size()))
          name += " No." + std::to_string(k / kForeignCustomers.size() + 1);
        contact.currency = k % 2 == 0 ? 2 : 3;
      } else {
        const auto& cities = cities_by_region()[g];
        name = std::string(cities[random.index(cities.size())]) + kBrands[random.index(kBrands.size())] +
               kCustomerTrades[random.index(kCustomerTrades.size())] + "有限公司";
      }
      name = unique_name(used_names, name);
      contact.item_id = add_item(data, item_class::kCustomer, group_number + "." + pad(++leaf, 3), name, 2, true);
      leaves_by_group[g].push_back(contact.item_id);
      // Region code follows the group. Type is 01 to 03 and trade 01 to 05, so customers never get
      // trade 06.
      contact.region_code = code_id(data, kCodeRegion, pad(static_cast<int>(g) + 1, 2));
      contact.type_code = code_id(data, kCodeType, pad(1 + static_cast<int>(random.between(0, 2)), 2));
      contact.trade_code = code_id(data, kCodeTrade, pad(1 + static_cast<int>(random.between(0, 4)), 2));
      // Domestic regions map onto sales groups by g % 3, for example g = 4 goes to group 1, and
      // overseas goes to group 0. This relies on the sales groups being the first three entries of
      // staff.employees.
      const size_t group_index = g == 5 ? 0 : g % staff.sales_groups.size();
      contact.department = staff.sales_groups[group_index];
      const auto& people = staff.employees[group_index];
      const size_t main = random.index(people.size());
      contact.employee = people[main];
      // An offset of 1 to size - 1 from the main employee, taken modulo size, always lands on a
      // different person. This needs at least two people in the group, which add_staff guarantees.
      contact.alternate_employee = people[(main + 1 + random.index(people.size() - 1)) % people.size()];
      data.contacts.push_back(contact);
    }
  }

  // Suppliers: groups by what they supply.
  const std::array<const char*, 5> supplier_groups = {"原材料供应商", "包装材料供应商", "设备供应商", "物流服务商",
                                                      "境外供应商"};
  std::vector<int> group_of(suppliers);
  for (int i = 0; i < suppliers; ++i) {
    // Foreign suppliers fill the last indices as group 4. Others draw groups 0 to 3.
    group_of[i] = i >= suppliers - foreign_suppliers ? 4 : static_cast<int>(random.between(0, 3));
  }
  // Employees are stored by position in data.departments, not by item id, so the purchasing
  // department's position is looked up once here.
  const size_t purchasing_index =
      std::find(data.departments.begin(), data.departments.end(), staff.purchasing) - data.departments.begin();
  for (size_t g = 0; g < supplier_groups.size(); ++g) {
    if (std::count(group_of.begin(), group_of.end(), static_cast<int>(g)) == 0) continue;
    const std::string group_number = pad(static_cast<int>(g) + 1, 2);
    add_item(data, item_class::kSupplier, group_number, supplier_groups[g], 1, false);
    int leaf = 0;
    for (int i = 0; i < suppliers; ++i) {
      if (group_of[i] != static_cast<int>(g)) continue;
      Contact contact;
      contact.customer = false;
      std::string name;
      // Leaf has not been incremented yet, so k is the number of foreign suppliers already made.
      // Names and suffixes cycle as for customers, but currency alternates starting with 3.
      if (g == 4) {
        const int k = leaf;
        name = kForeignSuppliers[k % kForeignSuppliers.size()];
        if (k >= static_cast<int>(kForeignSuppliers.size()))
          name += " No." + std::to_string(k / kForeignSuppliers.size() + 1);
        contact.currency = k % 2 == 0 ? 3 : 2;
        contact.region_code = code_id(data, kCodeRegion, "06");
      } else {
        // A domestic supplier's region is drawn independently of its group, and its region code is
        // set to match the city drawn.
        const size_t region = random.index(cities_by_region().size());
        const auto& cities = cities_by_region()[region];
        name = std::string(cities[random.index(cities.size())]) + kBrands[random.index(kBrands.size())] +
               kSupplierTrades[random.index(kSupplierTrades.size())] + "有限公司";
        contact.region_code = code_id(data, kCodeRegion, pad(static_cast<int>(region) + 1, 2));
      }
      name = unique_name(used_names, name);
      contact.item_id = add_item(data, item_class::kSupplier, group_number + "." + pad(++leaf, 3), name, 2, true);
      // Type is "04" when random.chance(700) holds, otherwise "05". Trade is "06" for group 3 and
      // "03" for every other group, including foreign.
      contact.type_code = code_id(data, kCodeType, random.chance(700) ? "04" : "05");
      contact.trade_code = code_id(data, kCodeTrade, g == 3 ? "06" : "03");
      contact.department = staff.purchasing;
      const auto& people = staff.employees[purchasing_index];
      const size_t main = random.index(people.size());
      contact.employee = people[main];
      contact.alternate_employee = people[(main + 1 + random.index(people.size() - 1)) % people.size()];
      data.contacts.push_back(contact);
    }
  }

  // Activity: a few contacts do most of the business. The weight falls with the
  // rank relative to the number of contacts (1 / (rank/n + 0.02) + 1, over a
  // random order), so that the spread is the same at every scale; normalised so
  // that the average contact has weight 1000.
  const int64_t n = static_cast<int64_t>(data.contacts.size());
  std::vector<size_t> order(data.contacts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Shuffles the indices so that rank is a random order over contacts.
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.index(i)]);
  std::vector<int64_t> raw(data.contacts.size());
  int64_t total = 0;
  for (size_t rank = 0; rank < order.size(); ++rank) {
    // Integer form of the formula above. Rank 0 gives 1000000n / 20n + 1000 = 51000. Rank n/2
    // gives about 1923 + 1000 = 2923. The last rank gives about 1980, so the top contact outweighs
    // the bottom one roughly 26 to 1.
    raw[order[rank]] = 1000000 * n / (1000 * static_cast<int64_t>(rank) + 20 * n) + 1000;
    total += raw[order[rank]];
  }
  bool doubtful_assigned = false;
  for (size_t i = 0; i < data.contacts.size(); ++i) {
    Contact& contact = data.contacts[i];
    // Scales so the weights sum to about 1000 * n, with truncation losing under 1 per contact. The
    // product raw * 1000 * n is formed in int64_t, where an int could overflow for large n.
    contact.weight = static_cast<int>(raw[i] * 1000 * n / total);
    contact.pay_delay = static_cast<int>(random.between(0, 2));
    contact.partial_pay = static_cast<int>(random.between(0, 250));
    // Credit terms are drawn from these four day counts.
    contact.credit_days = std::array<int, 4>{30, 45, 60, 90}[random.index(size_t{4})];
    contact.credit_limit = random.between(5, 200) * 1000000;  // 50,000 to 2,000,000 yuan
    // Some domestic customers pay badly; their old debts get written off.
    if (contact.customer && contact.currency == 1 && (!doubtful_assigned || random.chance(50))) {
      contact.doubtful = true;
      // The period from which a doubtful customer starts to pay badly is drawn from 3 to 7.
      contact.trouble_from = static_cast<int>(random.between(3, 7));
      doubtful_assigned = true;
    }
    // A few contacts start trading later; some only after the current period,
    // so that they are known through documents alone.
    if (contact.weight < 1500 && !contact.doubtful) {
      const int periods = period_index(data, data.last_year, data.last_period) + 1;
      const int current = period_index(data, data.current_year, data.current_period);
      const int draw = static_cast<int>(random.between(0, 999));
      if (draw < 30) {
        contact.first_active = static_cast<int>(random.between(current + 1, periods - 1));
      } else if (draw < 130) {
        contact.first_active = static_cast<int>(random.between(1, current));
      }
    }
  }
}

}  // namespace

// Order matters. Codes and calendar fields must exist before contacts look them up, and staff
// before contacts are assigned to employees. Item ids come out in this order: departments,
// employees, customer groups and customers, supplier groups and suppliers, then products.
void add_master_data(DemoData& data, Random& random, int contacts) {
  add_calendar_and_settings(data);
  add_currencies_and_accounts(data);
  add_codes(data);
  const Staff staff = add_staff(data, random, contacts);
  add_contacts(data, random, contacts, staff);
  add_products(data, random);
}

}  // namespace qomar::schema::demo
