#pragma once

#include <functional>
#include <vector>

#include <QDateTime>

#include "pos/nfce/nfce_contingencia_offline.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Contingência": the manual entry into the offline contingency. The reason needs 15 characters at least;
// after the cashier confirms, a row is opened for every station or, with FContingenciaPorCaixa, for this
// station alone. F3 and "F3 - OK" confirm; Esc, "ESC - Sair" and the close label leave. Accepted
// when a row was opened.
class TFormContingencia : public shared::TFormPadraoCFe
{
public:
    explicit TFormContingencia(platform::db::Connection &conexao, QWidget *parent = nullptr);

    bool FContingenciaPorCaixa = false;
    int idFuncionario = 0; // the logged-in cashier
    QString serialEstacao; // this station's identity (SerialDoDiscoC by default)

    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    QLineEdit *edtMotivo = nullptr;
};

// "Aguarde": the resend of the documents the issued-sales window hands over (`lista`, first row first), one
// second after it opens; the progress bar follows the documents, "Cancelar" and Esc stop after the current
// one (the close label stops on the first click and closes on the second, once no document is in the
// middle of its send). Shows the 24-hour warning of the
// contingency documents while it runs and the shortages at the end, then closes itself.
class TfrmAguardeCont : public shared::TFormPadraoCFe
{
public:
    explicit TfrmAguardeCont(platform::db::Connection &conexao, QWidget *parent = nullptr);

    bool bCancelar = false;
    bool bPendentes = false;
    int caixa() const { return Fcaixa; }
    void Setcaixa(int valor) { Fcaixa = valor; }
    std::vector<TDocumentoReenvio> lista;
    // The moment the 24-hour warning compares with (the programs leave it empty: now).
    std::function<QDateTime()> Agora;
    // The sends by model handed to the loop (empty: the NFC-e's own; the CF-e's when the station sets it).
    std::function<void(int idNFVenda, platform::Currency valor, platform::db::Transaction &t)> EnviaCFe;
    // The production of a short composed product handed to the loop (empty: none).
    TProduzComposicao ProduzComposicao;
    // How many documents the last run sent.
    int Enviados = 0;

    void Timer1Timer();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;

private:
    platform::db::Connection &m_conexao;
    int Fcaixa = 0;
    QProgressBar *pbar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *lblAviso = nullptr;
    QTimer *Timer1 = nullptr;
    bool m_rodando = false;
};

} // namespace tavil::pos
