#pragma once

#include <vector>

#include <QList>
#include <QVariantList>

#include "backoffice/registrations/prices/price_readjustment.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class QTabWidget;

// "Reajuste de Preços / Preço Promocional": the working rows in a grid, the readjustment page and the
// promotional-price page; "Gravar" saves every row in one transaction with its progress shown.
namespace tavil::backoffice {

class TFormEstoque_Reajuste : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    // What an opener through the form registry gives: the product identifiers its list shows, in its
    // order (the rows are read at once), and the description of the list's filters (lower status bar).
    Q_PROPERTY(QVariantList identificadores READ identificadores WRITE setIdentificadores)
    Q_PROPERTY(QString filtrosRelatorio READ filtrosRelatorio WRITE setFiltrosRelatorio)
    // A purchase's items, one map each (ID_IDENTIFICADOR, ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, QTD_ITEM and
    // PRC_CUSTO, the purchase's unit cost): one row per item. `bMensagem` false saves without the closing
    // message.
    Q_PROPERTY(QVariantList itensCompra READ itensCompra WRITE setItensCompra)
    Q_PROPERTY(bool bMensagem MEMBER bMensagem)
public:
    explicit TFormEstoque_Reajuste(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // The opener's rows (one per product identifier) and options.
    void CarregaLinhas(std::vector<TLinhaReajuste> linhas);
    const std::vector<TLinhaReajuste> &Linhas() const { return m_linhas; }
    void setIdentificadores(const QVariantList &ids);
    QVariantList identificadores() const;
    void setItensCompra(const QVariantList &itens);
    QVariantList itensCompra() const { return m_itensCompra; }
    void setFiltrosRelatorio(const QString &texto);
    QString filtrosRelatorio() const;
    bool bMensagem = true;
    int iCasasDecPreco = 2;
    // What "Gravar" saves with (employee, build, the company's CNPJ digits).
    TContextoGravacaoReajuste contexto;

    QTabWidget *PageControl;
    QTableWidget *DBGridAlteracao;
    QButtonGroup *RadioGroupOrigem;
    QButtonGroup *RadioGroupAtacado;
    QButtonGroup *rdgrpFormaReajuste;
    QButtonGroup *rgArredondamentos;
    QLineEdit *KvNumEditReajuste;
    // The value edit's label: what the value means for the chosen base and form.
    QLabel *lblReajuste;
    QLineEdit *edtCentavos;
    QButtonGroup *RadioGroup1;
    QLineEdit *edtDesconto;
    QLineEdit *edtLucro;
    QDateEdit *dtpDataInicio;
    QDateEdit *dtpDataFim;
    QButtonGroup *rgArredondamentosPromo;
    QLineEdit *edtCentavosPromo;
    QProgressBar *pbGravacao;
    QLabel *StatusBarBrowse;

    void FormShow() override;
    void btngravarClick() override;
    void btnCalcularClick();
    void btnAplicarClick();
    void btnSelecionarTodosClick();
    void btnRemoverValoresClick();
    // Sorts the rows by the clicked column (ascending "»", a second click on it descending "«"), keeping
    // the selection and the current row.
    void DBGridAlteracaoTitleClick(int coluna);

private:
    void MostraLinhas();
    void LeSelecao();
    int LinhaAtual() const;
    platform::db::Connection *m_conexao;
    QList<int> m_identificadores;
    QVariantList m_itensCompra;
    int m_colunaOrdem = -1;
    bool m_ordemDescendente = false;
    std::vector<TLinhaReajuste> m_linhas;
    std::vector<size_t> m_visiveis; // rows shown (status "A")
};

} // namespace tavil::backoffice
