#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "backoffice/registrations/restaurant/questions/technical_sheet.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavil::platform::dataset {
class ClientDataSet;
class DataSource;
} // namespace tavil::platform::dataset
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

class TPesqProdutoConsulta;

// "Item da Ficha Técnica": adds an input to the sheet of the current size (Tag 0) or changes the
// quantity of the current row (Tag 1) of the product form's list CDSDados.
class TFCadFichaTecnica : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFCadFichaTecnica(QWidget *parent = nullptr);
    ~TFCadFichaTecnica() override;

    int Tag = 0;
    platform::dataset::ClientDataSet *CDSDados = nullptr;
    int id_Tamanho = 0;

    QWidget *pnlProdutos;
    QLineEdit *edtProduto, *EditQtd, *EditQtd2, *dbedtUNI_MEDIDA, *edtPrecoCusto;
    QLabel *LblQtd, *lblQtd2;
    platform::ui::DBGrid *DBGridProdutos;
    TPesqProdutoConsulta &Pesq_Produto() { return *FPesq_Produto; }

    static QList<int> TipoItem_Permitidos() { return backoffice::TipoItem_Permitidos(); }
    static bool TipoItem_Permitido(int tipoItem) { return backoffice::TipoItem_Permitido(tipoItem); }

    void FormShow() override;
    void btngravarClick() override;
    void FormClose() override;
    // Enter in the product edit: searches, choosing the only row the text names.
    void Pesquisa();
    // The search's current row becomes the chosen product.
    void EscolheProduto();
    void AjustaUnidadeQuantidade();
    void EditQtdChange();
    void EditQtd2Change();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool temProduto() const;
    bool vendaInteira() const;
    std::unique_ptr<TPesqProdutoConsulta> FPesq_Produto;
    platform::dataset::DataSource *m_dsProdutos;
    bool m_escolhido = false;
    bool m_mudando = false;
};

// "Copiar Ficha Técnica": replaces the sheet (or the questions) of the current size by a copy of another
// size's, with the sheet quantities scaled by a factor.
class TFCopiaCadastro : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFCopiaCadastro(QWidget *parent = nullptr);

    TCadastro_Copiar Cadastro_Copiar = TCadastro_Copiar::cadFichaTecnica;
    // The product form's list filtered on the current size (rows with ID_TAMANHO, and for the sheet QTD,
    // PRC_CUSTO and PRC_CUSTOCAD); the filter tells the rows of the current size.
    platform::dataset::ClientDataSet *CDSOrigem = nullptr;
    // The sizes of the product form (TAMANHO, ID_TAMANHO) and the current one.
    struct Tamanho
    {
        QString texto;
        int id = 0;
    };
    std::vector<Tamanho> Tamanhos;
    int idTamanhoAtual = 0;

    QGroupBox *rgCopiarDe, *gbFatorQtd;
    std::vector<QRadioButton *> opcoes;
    QLineEdit *EditQtd;
    QLabel *lblPerc_Qtd;
    std::vector<QLabel *> fatores;

    void FormShow() override;
    void btngravarClick() override;
    void MostraFator(double fator);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace tavil::backoffice
