#pragma once

#include <functional>
#include <vector>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::shared {
class TProdutoLocais;
}

namespace tavil::backoffice {

// A quantity as the locations show it: thousands separated, with the store's decimals (0 to 4).
QString TextoQuantidadeLocal(Currency v, int casas);

// The product form's "Locais" tab over the form's record: the current identifier's locations with
// "Incluir" and "Transferir" (the location dialog), "Excluir" and "Definir como Local Padrão", enabled while
// "Utiliza estoque por Locais na Entrada/Saída" is ticked (on a new product ticking it first saves the
// product, after a question). The location operations are stored at once; the list is read again after each.
class TAbaLocaisProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form.
    struct Ligacoes : TLigacoesAbaProduto
    {
        // Saves a new product without closing the form; false when it was not saved.
        std::function<bool()> gravaProdutoNovo;
        // The description typed on the first tab (shown by the location dialog).
        std::function<QString()> descricaoProduto;
        // Brings the tab to the front.
        std::function<void()> mostraAba;
    };

    TAbaLocaisProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                      const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent = nullptr);

    QCheckBox *dbcbUtilizaPorLocais = nullptr;
    QTableWidget *gridLocais = nullptr;
    QPushButton *btnLocalIncluir = nullptr, *btnLocalTransferir = nullptr, *btnLocalExcluir = nullptr,
                *btnLocalPadrao = nullptr;
    QLabel *lblQtdLocais = nullptr;

    // Reads the current identifier's locations again.
    void CarregaLocais();
    void HabilitaLocais();
    void dbcbUtilizaPorLocaisClick();
    void btnLocalIncluirClick();
    void btnLocalExcluirClick();
    void btnLocalPadraoClick();
    void btnLocalTransferirClick();

    // The locations as shown (for the save's checks).
    std::vector<TLocalDoItem> locais() const;

private:
    struct LocalMostrado
    {
        TLocalDoItem local;
        QString descricao;
        int idEstProdutoLocal = 0, idLocal = 0;
        Currency qtdReservada;
    };
    // The location row of the grid's current row, or null.
    const LocalMostrado *localAtual() const;
    // The location component pointed at a row of the list (employee, identifier, row and location).
    void preparaLocal(shared::TProdutoLocais &locais, const LocalMostrado &l) const;
    const TParametrosProduto &m_parametros;
    Ligacoes m_ligacoes;
    std::vector<LocalMostrado> m_locais;
};

} // namespace tavil::backoffice
