#pragma once

#include <memory>

#include <QString>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
struct GridCell;
} // namespace tavil::platform::ui

namespace tavil::backoffice {

// Whether the diagnostic display is on (tavil.ini, section "DIAGNOSTICO", key "EXIBE_COLUNAS_INTERNAS" "S";
// off by default): the registration shows the answers' order column.
bool DiagnosticoAtivo();

// Draws a cell of a question grid: PERGUNTA bold, DESCR_TIPO on the colour of its TIPO unless selected.
void DrawCellGrid(platform::dataset::ClientDataSet &dados, platform::ui::GridCell &celula,
                  const QString &campo);

// "Perguntas": the sale questions, also the picker of the product registration (Tela_Selecao).
class TFBrowsePerguntas : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    explicit TFBrowsePerguntas(QWidget *parent = nullptr);

    bool Tela_Selecao = false;
    QWidget *pnlSelecao;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnVincular;

    void FormShow() override;
    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override;
    bool ValidaExclusao() override;
    void DBGridPrincipalDblClick() override;
    void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula) override;
    // "Vincular Pergunta Selecionada": true when the window closed with OK.
    bool btnVincularClick();
    bool Selecionou() const { return m_selecionou; }

private:
    bool m_selecionou = false;
};

// "Cadastro de Perguntas": one question with its answers; Tag 0 new, 1 the question idPergunta.
class TFCadPerguntas : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFCadPerguntas(QWidget *parent = nullptr);
    ~TFCadPerguntas() override;

    int Tag = 0;
    int idPergunta = 0;

    QLineEdit *edtPergunta;
    QGroupBox *gbTipo;
    QRadioButton *rbObservacao, *rbAdicional, *rbProduto;
    QFrame *shpObservacao, *shpAdicional, *shpProduto;
    platform::ui::DBGrid *grdRespostas;
    QPushButton *btnParaCima, *btnParaBaixo, *btnExcluir, *btnAlterar, *btnIncluir;
    QRadioButton *rbSim, *rbNao;
    QSpinBox *edtRespMin, *edtRespMax, *edtItensMin, *edtItensMax;
    QGroupBox *gbItens;
    QTableWidget *grdProdutosVinculados;
    platform::dataset::ClientDataSet CDSRespostas;

    // The kind ticked (-1 none).
    int Tipo() const;
    QString Pergunta() const;
    bool FAbriu_ComResposta = false;

    void FormShow() override;
    void btngravarClick() override;
    void CarregaRespostas();
    void AjustaLayoutTipo();
    void AjustaLimitesOpcoes();
    bool ValidaPergunta();
    void TipoClick(QRadioButton *botao);
    void btnParaCimaClick();
    void btnParaBaixoClick();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void FormatarCampos(platform::dataset::ClientDataSet &dados);
    // The answers shown (marked).
    int QtdRespostas() const { return CDSRespostas.active() ? CDSRespostas.recordCount() : 0; }

private:
    void ajustaGrade();
    platform::dataset::Provider m_dsp;
    platform::dataset::DataSource *m_ds;
    bool m_ajustando = false;
};

// "Resposta - Observação": one observation answer of the registration's dataset (Tag 0 new, 1 current).
class TFCadResposta_Obs : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFCadResposta_Obs(TFCadPerguntas *cadastro, QWidget *parent = nullptr);

    int Tag = 0;
    QLabel *lblPergunta;
    QLineEdit *edtResposta, *edtRespImprimir;

    void FormShow() override;
    void btngravarClick() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFCadPerguntas *m_cadastro;
};

// "Selecionar Adicionais/Produtos": ticks the candidates that answer the question.
class TFCadResposta_AdicProd : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    TFCadResposta_AdicProd(TFCadPerguntas *cadastro, QWidget *parent = nullptr);

    QLabel *lblPergunta;
    QComboBox *cbCategorias;
    QCheckBox *chkSelecionados;
    QLineEdit *edtFiltrar;
    QTableWidget *grdCandidatos;
    QMenu *PopupMenu;

    void FormShow() override;
    void btngravarClick() override;
    void Filtra();
    void MarcaTodos(bool marcar);
    void Marca(int linha, bool marcar);
    // Copies the rows back into the registration's dataset (QTD_MAX of 0 or less becomes 999).
    void Devolve();
    // Ticks an unticked row, unticks a ticked one.
    void AlternaMarca(int linha);

protected:
    // Space in the grid ticks or unticks the current row.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Linha
    {
        int registro;
        QVariant categoria;
    };
    TFCadPerguntas *m_cadastro;
    std::vector<Linha> m_linhas;
    std::vector<QVariant> m_idsCategorias;
};

} // namespace tavil::backoffice
