/*
 * Asks for a range of note numbers and a series, then either issues those rows through
 * TProcessamentoNFe or just prints or mails them in a loop on this thread. bbtProcClick reads the
 * fields, fetches the rows and offers them to MostraLinhas before choosing the road. When issuing,
 * the worker's signals drive the labels, the log and the follow-up in posterior, which the
 * printing road uses too. Closing during a run is put off: reject and closeEvent set m_fechar and
 * ask the worker to stop, and the handler of Fim then closes the window.
 */
#include "issuer/ui/form_processar_informacoes.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "issuer/actions/emails_nfe.h"
#include "platform/db/connection.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::issuer {

// pastaXml is copied into m_pastaXml and then moved into the worker; this relies on m_pastaXml
// being declared before m_processamento. The worker receives the connection's parameters, not the
// connection, which stays with the window for its own queries and for printing.
TFormProcessarInformacoes::TFormProcessarInformacoes(platform::db::Connection &conexao,
                                                     const TLinhaNFe &atual, QString pastaXml,
                                                     QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_pastaXml(pastaXml),
      m_processamento(std::make_unique<TProcessamentoNFe>(conexao.params(), std::move(pastaXml), false))
{
    setObjectName(QStringLiteral("FormProcessarInformacoes"));
    setWindowTitle(QStringLiteral("Processar Informações"));
    auto *l = new QVBoxLayout(this);
    auto *texto =
        new QLabel(QStringLiteral("Este assistente ajudará a gerar, transmitir e imprimir o DANFE de uma "
                                  "sequência de Notas Fiscais. Informe abaixo a faixa de Notas Fiscais "
                                  "que deseja fazer o procedimento:"),
                   this);
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto *faixa = new QHBoxLayout;
    // The pattern also accepts an empty field, so a missing number is caught in bbtProcClick and
    // not while typing.
    const auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    auto edit = [&](const char *nome, const char *rotulo, int max) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(max);
        e->setValidator(digitos);
        faixa->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        faixa->addWidget(e);
        // eventFilter casts the watched object to QLineEdit, so install this filter on line edits
        // only.
        e->installEventFilter(this);
        return e;
    };
    EditDe = edit("EditDe", "De:", 6);
    EditAte = edit("EditAte", "Até:", 6);
    EditSer = edit("EditSer", "Série:", 2);
    // Tab passes over the series; it is reached with the mouse.
    EditSer->setFocusPolicy(Qt::ClickFocus);
    l->addLayout(faixa);
    // Putting each button into an explicit group makes the choices exclusive within that group
    // alone, so the task and the follow-up are chosen independently.
    auto radio = [this](const char *nome, const char *rotulo, QLayout *onde, QButtonGroup *grupo) {
        auto *r = new QRadioButton(QString::fromUtf8(rotulo), this);
        r->setObjectName(QString::fromLatin1(nome));
        onde->addWidget(r);
        grupo->addButton(r);
        return r;
    };
    auto *g1 = new QGroupBox(this);
    auto *l1 = new QVBoxLayout(g1);
    auto *grupo1 = new QButtonGroup(this);
    rdbGerar = radio("rdbGerar", "Gerar &NFe", l1, grupo1);
    RdbImprimirEmail = radio("RdbImprimirEmail", "Imprimir &DANFE ou Enviar  E-mail", l1, grupo1);
    rdbGerar->setChecked(true);
    auto *g2 = new QGroupBox(this);
    auto *l2 = new QVBoxLayout(g2);
    auto *grupo2 = new QButtonGroup(this);
    rdbPadrao = radio("rdbPadrao", "&Imprimir DANFE na impressora padrão", l2, grupo2);
    rdbNao = radio("rdbNao", "&Não imprimir DANFE / Não enviar e-mail", l2, grupo2);
    Rdbemail = radio("Rdbemail", "&Gerar e-mail para envio", l2, grupo2);
    rdbNao->setChecked(true);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(g1);
    grupos->addWidget(g2);
    l->addLayout(grupos);
    auto *andamento = new QHBoxLayout;
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblNumero = new QLabel(this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    andamento->addWidget(lblProgresso);
    andamento->addStretch(1);
    andamento->addWidget(lblNumero);
    l->addLayout(andamento);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    l->addWidget(memLog, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    bbtProc = new QPushButton(QStringLiteral("&Processar"), this);
    bbtProc->setObjectName(QStringLiteral("bbtProc"));
    bbtCancelarCopia = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbtCancelarCopia->setObjectName(QStringLiteral("bbtCancelarCopia"));
    for (QPushButton *b : {bbtProc, bbtCancelarCopia}) {
        // Keeps Enter from pressing a button while the focus is elsewhere in the dialog; in the
        // fields, eventFilter gives Enter its own meaning.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    shared::CopiaGlifos(
        {{bbtProc, QStringLiteral("BitBtnOK")}, {bbtCancelarCopia, QStringLiteral("BitBtnCancelar")}});
    l->addLayout(botoes);
    connect(bbtProc, &QPushButton::clicked, this, &TFormProcessarInformacoes::bbtProcClick);
    connect(bbtCancelarCopia, &QPushButton::clicked, this, &TFormProcessarInformacoes::bbtCancelarClick);

    // Only a default: the member is public and may be replaced after construction.
    AcaoPosterior = [this](const TLinhaNFe &linha, bool imprimir) {
        if (imprimir)
            ImprimeDanfeNFe(m_conexao, linha, false);
        else
            EnviaEmailNFe(m_conexao, linha);
    };
    TProcessamentoNFe *p = m_processamento.get();
    // indice counts from 0, so the first of five documents shows "1 de 5".
    connect(p, &TProcessamentoNFe::Inicio, this, [this](int indice, int total, const TLinhaNFe &linha) {
        lblProgresso->setText(QStringLiteral("%1 de %2").arg(indice + 1).arg(total));
        lblNumero->setText(QStringLiteral("NF-e %1").arg(linha.numero));
    });
    connect(p, &TProcessamentoNFe::Concluida, this, [this](int, const TLinhaNFe &linha, TDesfechoEmissao d) {
        // Emitida does not imply authorised: a row may come back with an empty status, and is then
        // logged as "sem autorização".
        if (d == TDesfechoEmissao::Emitida)
            registra(QStringLiteral("NF-e %1: %2")
                         .arg(linha.numero)
                         .arg(linha.status.isEmpty() ? QStringLiteral("sem autorização")
                                                     : TextoStatusLinha(linha)));
        else
            registra(QStringLiteral("NF-e %1: não transmitida").arg(linha.numero));
        // An interrupted document is logged but gets no follow-up and no copy.
        if (d == TDesfechoEmissao::Interrompida)
            return;
        // every row of the range, sent now or refused by F11, gets its DANFE or e-mail and the
        // "_v03.10" copy of its authorised XML, whatever the layout version
        posterior(linha);
        // Runs even when "Não imprimir" is chosen or the follow-up failed, because posterior
        // returns early or logs the exception and does not pass it on.
        CopiaProcNFe(m_pastaXml, linha.chave, linha.protocolo, QStringLiteral("3.10"));
    });
    connect(p, &TProcessamentoNFe::Mensagem, this, &TFormProcessarInformacoes::registra);
    connect(p, &TProcessamentoNFe::Fim, this, [this](int feitas, bool cancelado) {
        registra(cancelado ? QStringLiteral("Processamento cancelado após %1 documento(s).").arg(feitas)
                           : QStringLiteral("Processamento concluído."));
        bbtProc->setEnabled(true);
        lblNumero->clear();
        // A completed run closes the window. A cancelled one closes it only if the user had tried
        // to close it; after the Cancelar button alone it stays open with its log, ready for
        // another run.
        if (m_fechar || !cancelado)
            accept();
    });

    EditSer->setText(atual.serie);
    // A number of 0, as in an empty row, leaves both fields blank instead of proposing the range 0
    // to 0.
    if (atual.numero) {
        EditDe->setText(QString::number(atual.numero));
        EditAte->setText(QString::number(atual.numero));
    }
    EditDe->setFocus();
    resize(640, 420);
}

TFormProcessarInformacoes::~TFormProcessarInformacoes() = default;

void TFormProcessarInformacoes::registra(const QString &texto)
{
    memLog->appendPlainText(texto);
}

// Does nothing with rdbNao checked. Otherwise rdbPadrao means print, and its absence means e-mail.
// An exception becomes a log line for that note, so one failure does not stop the rest of the
// range.
void TFormProcessarInformacoes::posterior(const TLinhaNFe &linha)
{
    if (!AcaoPosterior || rdbNao->isChecked())
        return;
    try {
        AcaoPosterior(linha, rdbPadrao->isChecked());
    } catch (const std::exception &e) {
        registra(QStringLiteral("NF-e %1: %2").arg(linha.numero).arg(QString::fromUtf8(e.what())));
    }
}

// Enter strips the field to its digits and moves on: from the first number or the series to the
// last number, and from there to Processar. Returning true consumes the key, so the dialog does
// not handle it as well.
bool TFormProcessarInformacoes::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto *e = static_cast<QLineEdit *>(obj);
            e->setText(shared::ApenasNumeros(e->text()));
            if (obj == EditAte)
                bbtProc->setFocus();
            else
                EditAte->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormProcessarInformacoes::bbtProcClick()
{
    if (m_processamento->EmAndamento())
        return;
    int de = 0, ate = 0;
    if (!LeNumeroFaixa(EditDe->text(), de) || !LeNumeroFaixa(EditAte->text(), ate)) {
        shared::MostraMensagem(QStringLiteral("Informe os números inicial e final."),
                               platform::MessageKind::Information);
        EditDe->setFocus();
        return;
    }
    // Writes back the values the query will use; a typed 000012 becomes 12.
    EditDe->setText(QString::number(de));
    EditAte->setText(QString::number(ate));
    EditSer->setText(shared::ApenasNumeros(EditSer->text()));
    const QList<TLinhaNFe> linhas = LinhasFaixaNFe(m_conexao, de, ate, EditSer->text());
    // Called before the test for an empty result, so the main list is given an empty range too.
    if (MostraLinhas)
        MostraLinhas(linhas);
    memLog->clear();
    if (linhas.isEmpty()) {
        registra(QStringLiteral("Nenhuma NF-e na faixa informada."));
        return;
    }
    if (rdbGerar->isChecked()) {
        // Stays disabled until the handler of Fim enables it again.
        bbtProc->setEnabled(false);
        m_processamento->Processa(linhas);
        return;
    }
    // only printing or mailing: here, row after row
    for (int i = 0; i < linhas.size(); ++i) {
        lblProgresso->setText(QStringLiteral("%1 de %2").arg(i + 1).arg(linhas.size()));
        lblNumero->setText(QStringLiteral("NF-e %1").arg(linhas[i].numero));
        // This road prints or mails but makes no copy of the authorised XML; that belongs to the
        // handler of Concluida.
        posterior(linhas[i]);
    }
    accept();
}

// During a run this asks the worker to stop without setting m_fechar, so the window remains open
// when the run ends. With nothing running it closes at once.
void TFormProcessarInformacoes::bbtCancelarClick()
{
    if (m_processamento->EmAndamento()) {
        registra(QStringLiteral("Cancelando após o documento em andamento..."));
        m_processamento->Cancela();
        return;
    }
    reject();
}

// The dialog must outlive the run, as it owns the worker. The request to close is therefore
// remembered in m_fechar and carried out by the handler of Fim.
void TFormProcessarInformacoes::reject()
{
    if (m_processamento->EmAndamento()) {
        m_fechar = true;
        m_processamento->Cancela();
        return;
    }
    QDialog::reject();
}

void TFormProcessarInformacoes::closeEvent(QCloseEvent *ev)
{
    if (m_processamento->EmAndamento()) {
        m_fechar = true;
        m_processamento->Cancela();
        // Without ignore() the window would close although the worker is still on its document.
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

} // namespace tavil::issuer
