#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/registrations/restaurant/questions/sale_questions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::backoffice {

// The borderless 800 x 425 dialog that walks the sale questions of one item, one question per step, and
// returns the chosen answers (Respostas; empty after cancel). The caller sets ID_Identificador and Vlr_Unit
// (and ID_Tamanho, Qtd_Venda, DataSet_Simular) before exec().
class TFVenda_Pergunta : public QDialog
{
    Q_OBJECT
public:
    explicit TFVenda_Pergunta(QWidget *parent = nullptr);

    int ID_Identificador = 0;
    int ID_Tamanho = 0;
    Currency Qtd_Venda = Currency(1);
    Currency Vlr_Unit;
    // The product form's unsaved question list, in asking order (null: TB_EST_PERGUNTA).
    const std::vector<TLinhaSimulacao> *DataSet_Simular = nullptr;
    const TArrayOfPergunta &Respostas() const { return m_respostas; }

    QWidget *pnlItem, *pnlPergunta, *pnlRespostas, *pnlRodape;
    QLabel *lblItem, *lblPergunta, *lblPasso, *lblInformacao, *imgFoto;
    QTableWidget *grdResumo;
    QPushButton *btnAnterior, *btnProximo, *btnCancelar;

    // Loads the questions and shows the first step (run by exec()).
    void FormShow();
    void btnProximoClick();
    void btnAnteriorClick();
    void btnCancelarClick();
    // The answer boxes of the step shown, and their quantity edits (null for observations).
    QCheckBox *Resposta(int i) const;
    QLineEdit *EdtQtd(int i) const;
    QPushButton *BtnMais(int i) const;
    bool NoResumo() const { return m_passo >= int(m_carga.perguntas.size()); }

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void MostraPasso();
    void MontaPergunta();
    void MontaResumo();
    void GuardaRespostas();
    void RespostaClick(int i);
    void limpaRespostas();
    QString textoItem() const;

    TCargaPerguntas m_carga;
    std::vector<TOpcaoResposta> m_opcoes;
    TArrayOfPergunta m_respostas;
    int m_passo = 0;
    bool m_carregado = false;
};

} // namespace tavil::backoffice
