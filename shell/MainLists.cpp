#include "shell/MainLists.h"

#include <QHeaderView>
#include <QTableView>

int SavedLeaPosition = 0;
int SavedFormPosition = 0;

namespace tv {

namespace {

// Two empty grids that stand where the lists go.
class PlaceholderLists : public MainLists {
public:
    PlaceholderLists()
    {
        m_lea = new QTableView;
        m_lea->setObjectName(QStringLiteral("dgLEA"));
        m_forms = new QTableView;
        m_forms->setObjectName(QStringLiteral("dgForms"));
        for (QTableView* grid : {m_lea, m_forms})
            grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }

    QWidget* dgLEA() override { return m_lea; }
    QWidget* dgForms() override { return m_forms; }
    void refresh_LEA() override {}
    void refreshForms(const QString&) override {}
    void refresh_dgForms() override {}
    void syncLeaCorrections() override {}
    int leaCount() const override { return 0; }
    int leaPosition() const override { return 0; }
    void moveLeaTo(int) override {}
    void setLeaRow(int) override {}
    int formCount() const override { return 0; }
    void moveFormsToFirst() override {}
    void setFormsGridEnabled(bool enabled) override { m_forms->setEnabled(enabled); }
    std::optional<QVariantMap> currentLea() const override { return std::nullopt; }
    void detach() override {}

private:
    QTableView* m_lea;
    QTableView* m_forms;
};

MainListsFactory& factorySlot()
{
    static MainListsFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<MainLists> createMainLists(frmMain& window)
{
    if (factorySlot())
        if (std::unique_ptr<MainLists> lists = factorySlot()(window))
            return lists;
    return std::make_unique<PlaceholderLists>();
}

MainListsFactory setMainListsFactory(MainListsFactory factory)
{
    MainListsFactory previous = std::move(factorySlot());
    factorySlot() = std::move(factory);
    return previous;
}

} // namespace tv
