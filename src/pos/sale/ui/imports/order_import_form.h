#pragma once

#include <functional>
#include <vector>

#include <QList>

#include "pos/sale/imports/order_search.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tavil::pos {

// "Pedidos / Orçamentos": the open orders and quotes found by number, customer name or dates, their
// instalments, one imported with Enter after its question, or several marked (Space) and imported with F3.
// The import itself is the hook `importa` (ids in the list's order, observations, seller check).
class TFormImportaDav : public shared::TFormPadraoCFe
{
    Q_OBJECT
public:
    TFormImportaDav(platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje, QWidget *parent = nullptr);

    std::function<void(const QList<int> &ids, bool importaObservacao, bool validaVendedor)> importa;

    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtNome = nullptr;
    QDateEdit *dtpInicial = nullptr;
    QDateEdit *dtpFinal = nullptr;
    QRadioButton *rbTodos = nullptr, *rbPedidos = nullptr, *rbOrcamentos = nullptr;
    QCheckBox *cbSelecMultiplos = nullptr;
    QCheckBox *cbImpOBS = nullptr;
    QTableWidget *dbgDavs = nullptr;
    QTableWidget *DBGridFatura = nullptr;

    // The search with the fields as they stand; false when nothing was found.
    bool Pesquisa();
    void btnOkClick();

protected:
    // The service orders' twin (no filter, no observations, no validity column).
    enum class Tipo { Dav, Os };
    TFormImportaDav(Tipo tipo, platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje,
                    QWidget *parent);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // Closing keeps the multiple selection in the station file (section: the window's name).
    void done(int resultado) override;

private:
    Tipo m_tipo;
    void mostraParcelas();
    void alternaMarca();
    platform::db::Connection &m_conexao;
    QList<int> m_jaImportados;
    QDate m_hoje;
    std::vector<TPedidoEncontrado> m_pedidos;
    std::vector<bool> m_marcas;
};

// "Ordens de Serviço": the open service orders (DAV-OS) as the order window finds them, by number, name or
// dates, their instalments (shown with DAVOS-GERARPARCELAS "S"), one or several imported through `importa`.
class TFormImportaDavOs : public TFormImportaDav
{
    Q_OBJECT
public:
    TFormImportaDavOs(platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje,
                      QWidget *parent = nullptr);
    QTableWidget *dbgDavOs = nullptr; // the result grid
};

} // namespace tavil::pos
