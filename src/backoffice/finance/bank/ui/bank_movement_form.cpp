/*
 * Builds the entry window for one bank account movement and sends the finished entry to the save
 * routines. A radio button picks the type, which selects a page of pgcTipos; from then on the
 * current page index is the type, and Tipo(), contrapartida() and Movimento() all derive from it.
 * FormShow fills the lists, then either loads the stored movement into m_gravado or prepares a new
 * entry. Edits lead to AtualizaBotaoOk, while the date, history and amount rules run from
 * eventFilter when a field loses focus. btngravarClick rebuilds the entry from the controls and
 * closes the window only after a successful save.
 */
#include "backoffice/finance/bank/ui/bank_movement_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "backoffice/finance/bank/bank_accounts.h"
#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using namespace tesouraria;

namespace {

// Pages take their index from the order of the calls, and Tipo() casts that index straight to
// TTipoMovimento. The calls must therefore stay in the order cheque, deposit, transfer,
// withdrawal, and a new type needs its page at the matching position.
QWidget *pagina(QStackedWidget *pilha, const QList<QPair<QString, QWidget *>> &linhas)
{
    auto *p = new QWidget(pilha);
    auto *form = new QFormLayout(p);
    form->setContentsMargins(0, 0, 0, 0);
    for (const auto &[rotulo, w] : linhas) {
        // The controls were created under the stack itself; moving them to the page makes them
        // show and hide with it.
        w->setParent(p);
        form->addRow(rotulo, w);
    }
    pilha->addWidget(p);
    return p;
}

// Selects by stored id, falling back to row 0, which FormShow keeps as the blank entry with id 0.
// With ids 0, 7, 9 in the list, 9 selects row 2, while 5 gives -1 from findData and so row 0.
void escolheDado(QComboBox *c, int id)
{
    c->setCurrentIndex(std::max(0, c->findData(id)));
}

} // namespace

TFormCadMovBancario::TFormCadMovBancario(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadMovBancario"));
    setWindowTitle(QStringLiteral("Movimentação da Conta"));
    auto *form = new QFormLayout(Conteudo());
    cbbConta = controle<QComboBox>(QStringLiteral("cbbConta"), Conteudo());
    form->addRow(QStringLiteral("Conta:"), cbbConta);

    rdbCheque = controle<QRadioButton>(QStringLiteral("rdbCheque"), Conteudo());
    rdbCheque->setText(QStringLiteral("Cheque"));
    rdbDeposito = controle<QRadioButton>(QStringLiteral("rdbDeposito"), Conteudo());
    rdbDeposito->setText(QStringLiteral("Depósito"));
    rdbtransferencia = controle<QRadioButton>(QStringLiteral("rdbtransferencia"), Conteudo());
    rdbtransferencia->setText(QStringLiteral("Transferência"));
    rdbSaque = controle<QRadioButton>(QStringLiteral("rdbSaque"), Conteudo());
    rdbSaque->setText(QStringLiteral("Saque"));
    auto *tipos = new QHBoxLayout;
    // The four buttons share one parent, so Qt keeps them mutually exclusive and checking one
    // clears the others.
    for (QRadioButton *r : {rdbCheque, rdbDeposito, rdbtransferencia, rdbSaque})
        tipos->addWidget(r);
    tipos->addStretch();
    form->addRow(QString(), tipos);

    pgcTipos = controle<QStackedWidget>(QStringLiteral("pgcTipos"), Conteudo());
    cbbPagarPara = controle<QComboBox>(QStringLiteral("cbbPagarPara"), pgcTipos);
    edtPreDatada = campoData(QStringLiteral("edtPreDatada"), pgcTipos);
    cbbDe = controle<QComboBox>(QStringLiteral("cbbDe"), pgcTipos);
    cbbParaConta = controle<QComboBox>(QStringLiteral("cbbParaConta"), pgcTipos);
    cbbPagarParaSaque = controle<QComboBox>(QStringLiteral("cbbPagarParaSaque"), pgcTipos);
    pagina(pgcTipos, {{QStringLiteral("Pagar Para:"), cbbPagarPara},
                      {QStringLiteral("Data Pré-Datada:"), edtPreDatada}});
    pagina(pgcTipos, {{QStringLiteral("De:"), cbbDe}});
    pagina(pgcTipos, {{QStringLiteral("Para a Conta:"), cbbParaConta}});
    pagina(pgcTipos, {{QStringLiteral("Pagar Para:"), cbbPagarParaSaque}});
    form->addRow(pgcTipos);

    edtEmissao = campoData(QStringLiteral("edtEmissao"), Conteudo());
    form->addRow(QStringLiteral("Data Emissão:"), edtEmissao);
    edtRecPagto = campoData(QStringLiteral("edtRecPagto"), Conteudo());
    form->addRow(QStringLiteral("Data Receb/Pagto:"), edtRecPagto);
    edtHistorico = controle<QLineEdit>(QStringLiteral("edtHistorico"), Conteudo());
    edtHistorico->setMaxLength(100);
    form->addRow(QStringLiteral("Histórico:"), edtHistorico);
    edtValor = campoValor(QStringLiteral("edtValor"), Conteudo());
    form->addRow(QStringLiteral("Valor:"), edtValor);

    // toggled fires for the button being cleared as well as for the one being set, so each handler
    // reacts only to the one switched on.
    connect(rdbCheque, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EscolheTipo(TTipoMovimento::Cheque);
    });
    connect(rdbDeposito, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EscolheTipo(TTipoMovimento::Deposito);
    });
    connect(rdbtransferencia, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EscolheTipo(TTipoMovimento::Transferencia);
    });
    connect(rdbSaque, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            EscolheTipo(TTipoMovimento::Saque);
    });
    for (QComboBox *c : {cbbPagarPara, cbbDe, cbbPagarParaSaque})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { AtualizaBotaoOk(); });
    // activated is emitted for a user's choice only, so the selections FormShow makes raise no
    // same-account message, and clearing a list inside the handler does not call it again.
    connect(cbbParaConta, &QComboBox::activated, this, [this] { ContaTransferenciaEscolhida(cbbParaConta); });
    connect(cbbConta, &QComboBox::activated, this, [this] { ContaTransferenciaEscolhida(cbbConta); });
    for (QLineEdit *e : {edtHistorico, edtValor})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaBotaoOk(); });
    // These four fields have a rule to check on leaving; eventFilter tells them apart by pointer.
    for (QWidget *w : {static_cast<QWidget *>(edtEmissao), static_cast<QWidget *>(edtPreDatada),
                       static_cast<QWidget *>(edtHistorico), static_cast<QWidget *>(edtValor)})
        w->installEventFilter(this);
    btnCancelar->show();
    resize(560, 360);
}

platform::db::Connection &TFormCadMovBancario::conexao() const
{
    // The connection given to the constructor is only borrowed. Without one the form works on the
    // shared main connection, which must then exist.
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Returns the list that holds the other side of the movement for the current type, so that loading
// and saving go through the same control.
QComboBox *TFormCadMovBancario::contrapartida() const
{
    switch (Tipo()) {
    case TTipoMovimento::Cheque:
        return cbbPagarPara;
    case TTipoMovimento::Deposito:
        return cbbDe;
    case TTipoMovimento::Transferencia:
        return cbbParaConta;
    case TTipoMovimento::Saque:
        return cbbPagarParaSaque;
    }
    return cbbPagarPara;
}

// Read again on each call, because the account can change while the window is open. The result is
// a null date when the account cannot be loaded, and callers test isValid() before comparing.
QDate TFormCadMovBancario::ultimaConciliacao() const
{
    const auto conta = CarregaContaBancaria(conexao(), cbbConta->currentData().toInt());
    return conta ? conta->ultimaConciliacao : QDate();
}

TTipoMovimento TFormCadMovBancario::Tipo() const
{
    return TTipoMovimento(pgcTipos->currentIndex());
}

void TFormCadMovBancario::EscolheTipo(TTipoMovimento tipo)
{
    pgcTipos->setCurrentIndex(int(tipo));
    AtualizaBotaoOk();
}

TMovimentoBancario TFormCadMovBancario::Movimento() const
{
    // Starting from the stored movement keeps the fields that have no control here. A new entry
    // starts from a default one.
    TMovimentoBancario m = m_gravado.value_or(TMovimentoBancario{});
    m.idMovimento = m_gravado ? m_gravado->idMovimento : 0;
    m.idConta = cbbConta->currentData().toInt();
    m.emissao = leData(edtEmissao);
    // Only a cheque has its own pre-dated date; the other types repeat the issue date, whatever
    // the hidden field still holds.
    m.preDatada = Tipo() == TTipoMovimento::Cheque ? leData(edtPreDatada) : m.emissao;
    m.recebimentoPagamento = leData(edtRecPagto);
    m.historico = edtHistorico->text().trimmed();
    // The entry carries the amount without a sign. For everything but a transfer, btngravarClick
    // passes it through ValorDoMovimento together with the type.
    m.valor = leValor(edtValor).abs();
    m.idContaDestino = contrapartida()->currentData().toInt();
    m.tipoLancamento = TipoLancamentoDoMovimento(Tipo());
    return m;
}

void TFormCadMovBancario::AtualizaBotaoOk()
{
    // The same test guards btngravarClick, so the button state and the save cannot disagree about
    // what a complete entry is.
    btngravar->setEnabled(CamposPreenchidos(Movimento()));
}

void TFormCadMovBancario::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const bool alterar = property("Tag").toInt() == 1;
    cbbConta->clear();
    cbbParaConta->clear();
    // Row 0 with id 0 is the "nothing chosen" row that escolheDado and ContaTransferenciaEscolhida
    // rely on.
    cbbConta->addItem(QString(), 0);
    cbbParaConta->addItem(QString(), 0);
    for (const TContaOferecida &c : ContasBancariasAtivas(conexao())) {
        cbbConta->addItem(c.descricao, c.id);
        cbbParaConta->addItem(c.descricao, c.id);
    }
    for (QComboBox *cb : {cbbPagarPara, cbbDe, cbbPagarParaSaque}) {
        cb->clear();
        cb->addItem(QString(), 0);
        for (const TContaOferecida &c : ContasContrapartida(conexao()))
            cb->addItem(c.descricao + QStringLiteral(" - ") + c.codigo, c.id);
    }
    // Clears what an earlier showing loaded; from here on an empty m_gravado means a new entry.
    m_gravado.reset();
    if (alterar) {
        const int id = MovimentoEditado(conexao(), idMovimentoSelecionado);
        m_gravado = CarregaMovimentoBancario(conexao(), id);
        if (m_gravado) {
            const QString recusa =
                RecusaAlteracaoMovimento(m_gravado->tipoLancamento, m_gravado->compensacao.isValid());
            if (!recusa.isEmpty()) {
                shared::MostraMensagem(recusa, MessageKind::Information);
                m_gravado.reset();
                // Closing is put off to the event loop so that done() runs after FormShow has
                // returned, not in the middle of showing the window.
                QTimer::singleShot(0, this, [this] { done(platform::ui::mrCancel); });
                return;
            }
        }
    }
    // The account comes from the stored movement, then from the account in use, then from the row
    // selected by the opener. With nothing loaded, iContaEmUso 0 and idContaSelecionada 4 give
    // account 4.
    const int conta = m_gravado ? m_gravado->idConta : (iContaEmUso > 0 ? iContaEmUso : idContaSelecionada);
    // findData gives -1 for an account missing from the active list and 0 for the blank row;
    // neither is a usable account. With m_gravado dropped, the code below takes the new-entry
    // branch and escolheDado leaves the account blank.
    if (m_gravado && cbbConta->findData(conta) <= 0) {
        m_gravado.reset(); // the account is no longer active: a new entry
        setProperty("Tag", 0);
    }
    escolheDado(cbbConta, conta);
    if (m_gravado) {
        const TTipoMovimento tipo = TipoMovimentoDoLancamento(m_gravado->tipoLancamento);
        // The position in this list is compared with int(tipo), so it has to follow the same order
        // as the pages.
        const QList<QRadioButton *> botoes{rdbCheque, rdbDeposito, rdbtransferencia, rdbSaque};
        for (int i = 0; i < botoes.size(); ++i) {
            botoes[i]->setVisible(i == int(tipo));
            botoes[i]->setEnabled(i == int(tipo));
        }
        botoes[int(tipo)]->setChecked(true);
        // A button that was already checked emits no toggled signal, so the page is selected
        // explicitly. This must come before contrapartida() is used below.
        EscolheTipo(tipo);
        mostraData(edtEmissao, m_gravado->emissao);
        mostraData(edtPreDatada, m_gravado->preDatada);
        mostraData(edtRecPagto, m_gravado->recebimentoPagamento);
        edtPreDatada->setReadOnly(true);
        edtHistorico->setText(m_gravado->historico);
        mostraValor(edtValor, m_gravado->valor.abs());
        if (tipo == TTipoMovimento::Transferencia) {
            // For a transfer the stored destination is matched against the numeric value of the
            // account's code, not its id, and the id found is what the list needs. A stored 12
            // matches code "012", which reads as 12. Without a match destino stays 0 and the blank
            // row is shown.
            int destino = 0;
            for (const TContaOferecida &c : ContasBancariasAtivas(conexao()))
                if (c.codigo.toInt() == m_gravado->idContaDestino)
                    destino = c.id;
            escolheDado(cbbParaConta, destino);
        } else {
            escolheDado(contrapartida(), m_gravado->idContaDestino);
        }
    } else {
        const QDate hoje = DataDoServidor(conexao());
        // The dates come from the database server, so a wrong clock on the workstation does not
        // affect a new entry.
        for (QLineEdit *e : {edtEmissao, edtPreDatada, edtRecPagto})
            mostraData(e, hoje);
        // When the opener works with a single account, a new entry is tied to it; otherwise the
        // user may choose.
        cbbConta->setEnabled(iContaEmUso <= 0);
        rdbCheque->setChecked(true);
        EscolheTipo(TTipoMovimento::Cheque);
    }
    AtualizaBotaoOk();
}

// Refuses the same account on both sides of a transfer by blanking the list the user has just
// changed, leaving the other side as it was. The origem > 0 test keeps two blank lists from
// counting as equal.
void TFormCadMovBancario::ContaTransferenciaEscolhida(QComboBox *escolhido)
{
    if (Tipo() == TTipoMovimento::Transferencia) {
        const int origem = cbbConta->currentData().toInt();
        const int destino = cbbParaConta->currentData().toInt();
        if (origem > 0 && origem == destino) {
            shared::MostraMensagem(QStringLiteral("Não permite fazer transferência para o mesmo banco."),
                                   MessageKind::Information);
            escolhido->setCurrentIndex(0);
        }
    }
    AtualizaBotaoOk();
}

void TFormCadMovBancario::edtEmissaoExit()
{
    const QDate hoje = DataDoServidor(conexao());
    const QDate data = leData(edtEmissao);
    const QDate ultima = ultimaConciliacao();
    // An unreadable date, or one before the last reconciliation, is replaced by today without a
    // message; a future date is replaced with one. With reconciliation on the 10th and today the
    // 20th, the 9th becomes the 20th, the 10th stays, and the 21st shows the message and becomes
    // the 20th.
    if (!data.isValid() || (ultima.isValid() && data < ultima)) {
        mostraData(edtEmissao, hoje);
    } else if (data > hoje) {
        shared::MostraMensagem(QStringLiteral("A data de Emissão não deve ser maior do que a data atual."),
                               MessageKind::Information);
        mostraData(edtEmissao, hoje);
    }
    // Only an empty receipt date is filled in, so a date the user typed is kept.
    if (dataVazia(edtRecPagto))
        mostraData(edtRecPagto, hoje);
}

void TFormCadMovBancario::edtPreDatadaExit()
{
    const QDate emissao = leData(edtEmissao);
    const QDate data = leData(edtPreDatada);
    // An unreadable date becomes today, while one before the issue date becomes the issue date; an
    // equal date is accepted.
    if (!data.isValid()) {
        mostraData(edtPreDatada, DataDoServidor(conexao()));
    } else if (emissao.isValid() && data < emissao) {
        shared::MostraMensagem(QStringLiteral("A data de PRÉ-DATADA não deve ser anterior a data de "
                                              "EMISSÃO.\nO Sistema assumirá a de EMISSÃO."),
                               MessageKind::Information);
        mostraData(edtPreDatada, emissao);
    }
    AtualizaBotaoOk();
}

void TFormCadMovBancario::edtHistoricoExit()
{
    if (edtHistorico->text().trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("O Histórico deve ser preenchido"), MessageKind::Information);
        // The focus is still moving to another widget at this point, so taking it back waits for
        // the event loop.
        QTimer::singleShot(0, edtHistorico, [this] { edtHistorico->setFocus(); });
    }
    AtualizaBotaoOk();
}

void TFormCadMovBancario::edtValorExit()
{
    // Zero passes here; a negative amount is reset to zero and the focus returns once the current
    // focus change is over.
    if (leValor(edtValor) < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Information);
        mostraValor(edtValor, Currency());
        QTimer::singleShot(0, edtValor, [this] { edtValor->setFocus(); });
    }
    AtualizaBotaoOk();
}

// Runs the leave checks but never consumes the event, which goes on to the base class.
bool TFormCadMovBancario::eventFilter(QObject *watched, QEvent *event)
{
    // m_fechando stops the checks once a save has succeeded, because hiding the window also takes
    // the focus from the field.
    if (event->type() == QEvent::FocusOut && !m_fechando && isVisible()) {
        // Qt has already set the new focus widget when FocusOut arrives. Moving to Cancel with the
        // mouse over it skips the checks, so giving up raises no message; reaching it by keyboard
        // does not. Focus going to another window, such as a message box, skips them too.
        QWidget *destino = QApplication::focusWidget();
        const bool paraCancelar = destino == btnCancelar && btnCancelar->underMouse();
        if (!paraCancelar && (!destino || destino->window() == this)) {
            if (watched == edtEmissao)
                edtEmissaoExit();
            else if (watched == edtPreDatada)
                edtPreDatadaExit();
            else if (watched == edtHistorico && destino)
                edtHistoricoExit();
            else if (watched == edtValor)
                edtValorExit();
        }
    }
    return TFPadraoFormGeral::eventFilter(watched, event);
}

void TFormCadMovBancario::FormKeyDown(QKeyEvent *event)
{
    // Enter can be handled without the field losing focus first, so the date is corrected before
    // the base class sees the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && edtEmissao->hasFocus())
        edtEmissaoExit();
    TFPadraoFormGeral::FormKeyDown(event);
}

void TFormCadMovBancario::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const TMovimentoBancario m = Movimento();
    if (!CamposPreenchidos(m))
        return;
    TGravacaoMovimento r;
    // A transfer has its own routine, which receives the plain amount and the id of the movement
    // being changed, or 0 for a new one. The other types go through GravaMovimentoBancario with
    // their entry type and the amount from ValorDoMovimento.
    if (Tipo() == TTipoMovimento::Transferencia)
        r = GravaTransferencia(conexao(), m, m.idConta, m.idContaDestino, m.valor,
                               m_gravado ? m_gravado->idMovimento : 0, idFuncionario);
    else
        r = GravaMovimentoBancario(conexao(), m, m.idConta, m.idContaDestino, m.tipoLancamento,
                                   ValorDoMovimento(Tipo(), m.valor));
    mostraMensagens(r.mensagens, !r.gravado);
    if (!r.gravado)
        return; // the window stays open with the entry
    if (Tipo() == TTipoMovimento::Transferencia && m_gravado)
        setProperty("Tag", 0); // re-posted as a new transfer
    // value(0) gives a default value rather than failing if the list of saved movements is empty.
    iUltimoCodigo = r.movimentos.value(0);
    // Must be set before done(), or the focus lost on closing would run the leave checks again.
    m_fechando = true;
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
