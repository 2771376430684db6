#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "issuer/actions/processamento_nfe.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Processar Informações": a range of NF-e numbers of one series issued on the worker (the same code as
// F11), each row then, on this thread and in row order, printed or mailed and its "log/<key>-nfe.xml" copied
// to "log/<protocol>_v03.10-procNFe.xml" (never overwriting); or only printed or mailed. Shows "n de m", the
// number in progress and a log; "&Cancelar" stops after the document in progress, and closes the window when
// nothing runs.
class TFormProcessarInformacoes : public QDialog
{
    Q_OBJECT
public:
    TFormProcessarInformacoes(platform::db::Connection &conexao, const TLinhaNFe &atual, QString pastaXml,
                              QWidget *parent = nullptr);
    ~TFormProcessarInformacoes() override;

    QLineEdit *EditDe, *EditAte, *EditSer;
    QRadioButton *rdbGerar, *RdbImprimirEmail, *rdbPadrao, *rdbNao, *Rdbemail;
    QPushButton *bbtProc, *bbtCancelarCopia;
    QLabel *lblProgresso, *lblNumero;
    QPlainTextEdit *memLog;

    // The main list shows the rows of the range (called once they are read).
    std::function<void(const QList<TLinhaNFe> &)> MostraLinhas;
    // What follows an issued row: print (true) or e-mail (false). Default ImprimeDanfeNFe / EnviaEmailNFe.
    std::function<void(const TLinhaNFe &, bool imprimir)> AcaoPosterior;
    // The worker (its Emissor may be replaced before "&Processar").
    TProcessamentoNFe &Processamento() { return *m_processamento; }

    void bbtProcClick();
    void bbtCancelarClick();

public:
    // "&Cancelar" and Esc: with a run going, it is stopped after the document in progress and the window
    // closes then.
    void reject() override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;

private:
    void posterior(const TLinhaNFe &linha);
    void registra(const QString &texto);

    platform::db::Connection &m_conexao;
    QString m_pastaXml;
    std::unique_ptr<TProcessamentoNFe> m_processamento;
    bool m_fechar = false;
};

} // namespace tavil::issuer
