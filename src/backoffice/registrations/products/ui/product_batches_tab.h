#pragma once

#include <functional>
#include <optional>

#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice {

// The product form's "Lotes" tab over the form's record: the current identifier's batches with "Incluir" and
// "Alterar" (the batch dialog; `dados` given: taken without it) and "Excluir", "Pesquisar nº lote:" (run by
// its button and by Enter), and "Utiliza Lote na Entrada/Saída" with "Tipo de baixa Frente de Caixa:" and
// "Tipo de baixa Nota Fiscal:". The rows are kept on the record and stored by the form's save; the list shows
// each quantity as the first tab shows the product's (`TextoComCasas` with the quantity's decimals).
class TAbaLotesProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form.
    struct Ligacoes : TLigacoesAbaProduto
    {
        // "Utiliza Lote na Entrada/Saída" was ticked or unticked (batches and the serial/grid modes exclude
        // each other).
        std::function<void(bool lote)> controleLoteMudou;
    };

    TAbaLotesProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                     const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent = nullptr);

    QTableWidget *gridLotes = nullptr;
    QLineEdit *EditBuscaLote = nullptr;
    QCheckBox *DBCheckBox1 = nullptr;
    QComboBox *ComboBoxBaixaLotePDV = nullptr, *ComboBoxBaixaLoteNFE = nullptr;
    QPushButton *BitBtnAlterarLote = nullptr, *BitBtnExcluirLote = nullptr;

    // The batches and the batch control of the current identifier again.
    void mostra();
    void btnIncluiLoteClick(const std::optional<TLoteProduto> &dados = std::nullopt);
    void btnAlterarLoteClick(const std::optional<TLoteProduto> &dados = std::nullopt);
    void btnExcluirLoteClick();
    // "Alterar" and "Excluir" follow the current batch.
    void dsLoteDataChange();
    void SpeedButtonBuscaLoteClick();
    void DBCheckBox1Click();
    void ComboBoxBaixaLoteChange(bool pdv);

private:
    const TParametrosProduto &m_parametros;
    Ligacoes m_ligacoes;
};

} // namespace tavil::backoffice
