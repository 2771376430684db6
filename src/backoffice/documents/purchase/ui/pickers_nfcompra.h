#pragma once

#include <QList>

#include "platform/dataset/client_dataset.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tavil::platform::ui {
class DBGrid;
}

// The two small pickers of the purchase invoice window.
namespace tavil::backoffice::purchase_form {

// "Pesquisa da NF de compra de origem": the recorded purchases a freight bill refers to. The list holds
// every purchase not cancelled (newest first) but shows none until a number is searched; marks survive new
// searches and are listed under "Notas selecionadas".
class TFormNFCompra_Pesquisa_Origem : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFormNFCompra_Pesquisa_Origem(QWidget *parent, platform::db::Connection &conexao);

    QLineEdit *maskPesquisa = nullptr;
    platform::ui::DBGrid *DBGridNotas = nullptr, *DBGridSelecionadas = nullptr;
    QCheckBox *DBCheckBoxMarcarItemComanda = nullptr;
    platform::dataset::ClientDataSet Mem;

    void FormShow() override;
    // Enter with a number: the purchases of that number.
    void maskPesquisaKeyPress();
    // The check box of the current purchase: marking copies it into the selected ones, unmarking removes it.
    void DBCheckBoxMarcarItemComandaClick();
    void DSALTERACAODataChange();
    void btngravarClick() override;
    // The ID_NFCOMPRA of the marked purchases.
    QList<int> Marcadas() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Filtra(qint64 numero);
    bool m_carregado = false;
    platform::dataset::DataSource *m_dsMem = nullptr;
};

// "Nota Fiscal de Ajuste / Complementar": the sale invoice an adjustment or complementary purchase refers to,
// with its purpose and the additional information for the tax authority. Results: 1 a sale invoice chosen,
// 2 cancelled or nothing chosen, 3 the adjustment data deleted.
class TFNFCompraAjuste : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFNFCompraAjuste(QWidget *parent, platform::db::Connection &conexao);

    QLineEdit *maskPesquisa = nullptr;
    platform::ui::DBGrid *DBGridNotas = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QTextEdit *redtINF_ADIC = nullptr;
    QLabel *lblNFSeleciona = nullptr;
    QPushButton *btnSelecionar = nullptr, *btnExcluir = nullptr;

    void FormShow() override;
    void maskPesquisaKeyPress();
    void btnSelecionarClick();
    void DSALTERACAODataChange();
    void btngravarClick() override;
    void btnExcluirClick();
    void btnCancelarClick() override;
    // What the invoice already holds, shown again: its sale invoice chosen (when it still exists), its
    // purpose (1 to 3) and its additional information.
    void MostraEscolhida(int idNFVenda, int finalidade, const QString &informacaoFisco);
    // The chosen sale invoice (0: none), the purpose's digit and the additional information.
    int IdNFVenda() const;
    int Finalidade() const;
    QString InformacaoFisco() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace tavil::backoffice::purchase_form
