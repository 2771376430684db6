#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

#include "backoffice/registrations/products/product_search.h"
#include "backoffice/registrations/tax/tabelas_fiscais.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

class TFrPadrao_pesquisa;

// The PIS and COFINS situations a supplier's product may take ("50" to "99").
const QStringList &CstsPisCofinsFornecedor();
// A list of code and description whose item data is the code; the first item is blank (a list whose table
// cannot be read keeps only that row).
void PreencheCodigosFornecedor(QComboBox *combo, const std::function<QList<TCodigoDescricao>()> &lista);

// "Parametrização de estoque por fornecedor": adds or changes one row of a supplier's product codes (the
// product, the supplier's code and the tax defaults; the IPI columns are not edited here). The caller sets
// iid_fornec and, for a change, iid_identificador and scod_no_fornecedor; OK writes the row at once
// (GravaCodigoFornecedor) and closes with OK also when the database refused it, as the message says.
class TFormCadFornecedores_Estoque : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadFornecedores_Estoque(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iid_fornec = 0;
    int iid_identificador = 0; // 0: a new row
    QString scod_no_fornecedor;
    // The product search mode handed on by the supplier form ("Começando com" when none was set).
    TModoPesquisa modoPesquisa = TModoPesquisa::ComecandoCom;

    TFrPadrao_pesquisa *FrPadrao_pesquisa1;
    QLineEdit *edtCodNoFornecedor, *edtICMS, *edtCOFINS, *edtPIS, *edtMVA;
    QComboBox *dblCSOSN, *dblCST, *dblUnidade, *cbCSTCofins, *cbCSTPis, *dblCFOP;
    QPushButton *btngravar, *btnCancelar;

    // The product chosen in the frame (0: none).
    int IdentificadorEscolhido() const;
    void btnGravarClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaListas(const QString &unidadeDaLinha);

    platform::db::Connection &m_conexao;
    int m_identificador = 0;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
