/*
 * Records a movement between two accounts, or, with bmovimento_caixa set, a cash entry where the
 * user picks one account and a direction and the other side is iContaIntegracaoCAIXA. FormShow
 * fills the controls and keeps a snapshot in m_foto, which btngravarClick compares with the
 * current entry to detect that nothing changed. The account combos accept typed text: SaiDaConta
 * resolves it or opens grdContas with the matches, and EscolheDaGrade takes the choice back to the
 * combo. m_pesquisando names the combo being searched and is null when no search is open.
 */
#include "backoffice/finance/bank/ui/cash_movement_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using namespace tesouraria;

TFormCadMovimento::TFormCadMovimento(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadMovimento"));
    setWindowTitle(QStringLiteral("Cadastro de Movimento"));
    auto *form = new QFormLayout(Conteudo());
    edtData = campoData(QStringLiteral("edtData"), Conteudo());
    edtDataReal = campoData(QStringLiteral("edtDataReal"), Conteudo());
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtData);
    datas->addWidget(new QLabel(QStringLiteral("Data Real:"), Conteudo()));
    datas->addWidget(edtDataReal);
    datas->addStretch();
    form->addRow(QStringLiteral("Data:"), datas);

    rgTipo = controle<QGroupBox>(QStringLiteral("rgTipo"), Conteudo());
    rdbEntrada = controle<QRadioButton>(QStringLiteral("rdbEntrada"), rgTipo);
    rdbEntrada->setText(QStringLiteral("Entrada ( + )"));
    rdbSaida = controle<QRadioButton>(QStringLiteral("rdbSaida"), rgTipo);
    rdbSaida->setText(QStringLiteral("Saída ( - )"));
    auto *radios = new QHBoxLayout(rgTipo);
    radios->addWidget(rdbEntrada);
    radios->addWidget(rdbSaida);
    form->addRow(rgTipo);

    // Builds an account combo that is also a search box. NoInsert keeps typed text from becoming
    // an item. setEditable has to come before lineEdit() is used, since a combo that is not
    // editable has none. Both the combo and its line edit are filtered because focus and key
    // events can reach either.
    const auto combo = [this](const QString &nome) {
        auto *c = controle<QComboBox>(nome, Conteudo());
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // the search below, not an inline completion
        c->setMinimumWidth(380);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    lblContaEntrada = new QLabel(QStringLiteral("Conta Entrada:"), Conteudo());
    cbbContaEntrada = combo(QStringLiteral("cbbContaEntrada"));
    form->addRow(lblContaEntrada, cbbContaEntrada);
    lblHistoricoEntrada = new QLabel(QStringLiteral("Histórico:"), Conteudo());
    edtHistoricoEntrada = controle<QLineEdit>(QStringLiteral("edtHistoricoEntrada"), Conteudo());
    edtHistoricoEntrada->setMaxLength(40);
    form->addRow(lblHistoricoEntrada, edtHistoricoEntrada);
    lblContaSaida = new QLabel(QStringLiteral("Conta Saída:"), Conteudo());
    cbbContaSaida = combo(QStringLiteral("cbbContaSaida"));
    form->addRow(lblContaSaida, cbbContaSaida);
    edtHistoricoSaida = controle<QLineEdit>(QStringLiteral("edtHistoricoSaida"), Conteudo());
    edtHistoricoSaida->setMaxLength(40);
    edtHistoricoSaida->installEventFilter(this);
    form->addRow(QStringLiteral("Histórico:"), edtHistoricoSaida);
    edtValor = campoValor(QStringLiteral("edtValor"), Conteudo());
    edtValor->installEventFilter(this);
    edtData->installEventFilter(this);
    form->addRow(QStringLiteral("Valor:"), edtValor);

    grdContas = controle<QTableWidget>(QStringLiteral("grdContas"), Conteudo());
    grdContas->setColumnCount(2);
    grdContas->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Código")});
    grdContas->horizontalHeader()->setStretchLastSection(true);
    grdContas->setColumnWidth(0, 260);
    grdContas->verticalHeader()->hide();
    grdContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContas->installEventFilter(this);
    // The grid is in no layout; SaiDaConta places it under the combo being searched.
    grdContas->hide();
    connect(grdContas, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { EscolheDaGrade(linha); });

    edtCNPJ = controle<QLineEdit>(QStringLiteral("edtCNPJ"), Conteudo());
    edtCNPJ->hide();
    chkDepNaoIdentificado = controle<QCheckBox>(QStringLiteral("chkDepNaoIdentificado"), Conteudo());
    chkDepNaoIdentificado->setText(QStringLiteral("Dep. Não Identficado"));
    chkDepNaoIdentificado->hide();

    for (QLineEdit *e : {edtData, edtValor})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaBotaoOk(); });
    for (QComboBox *c : {cbbContaEntrada, cbbContaSaida})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { AtualizaBotaoOk(); });
    btnCancelar->show();
    resize(620, 335);
}

// Uses the borrowed connection, or the shared main one when the constructor got none.
platform::db::Connection &TFormCadMovimento::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

void TFormCadMovimento::preencheContas(QComboBox *combo)
{
    // Signals are held back so that refilling does not trigger a button update while the list is
    // incomplete. The index is reset afterwards because adding the first item to an empty combo
    // selects it.
    combo->blockSignals(true);
    combo->clear();
    for (const TContaOferecida &c : m_contas)
        combo->addItem(c.descricao, c.id);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->blockSignals(false);
}

namespace {

// Goes by the visible text, since in an editable combo the index can lag behind what was typed.
// With "Banco A" selected and the text cut to "Banco", no item matches and the result is 0, which
// counts as no account.
int idEscolhido(const QComboBox *combo)
{
    const int i = combo->findText(combo->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return i >= 0 ? combo->itemData(i).toInt() : 0;
}

void escolhe(QComboBox *combo, int id)
{
    const int i = combo->findData(id);
    combo->setCurrentIndex(i);
    // If the index was already -1, setting it again changes nothing, so leftover text is cleared
    // by hand.
    if (i < 0)
        combo->setEditText(QString());
}

} // namespace

// Collects the entry from the controls. In cash mode the single visible account goes into
// idContaSaida for both directions, and entrada alone tells whether money comes in or goes out.
TMovimentoCaixa TFormCadMovimento::Movimento() const
{
    TMovimentoCaixa m;
    m.idMovimento = iid_movto;
    // The linked movement and the tax number have no input here, so they are carried over from the
    // snapshot.
    m.idMovimentoVinculado = m_foto.idMovimentoVinculado;
    m.tipoMovimento = sTipoMov;
    m.modoCaixa = bmovimento_caixa;
    m.entrada = bmovimento_caixa && rdbEntrada->isChecked();
    m.idContaEntrada = bmovimento_caixa ? 0 : idEscolhido(cbbContaEntrada);
    m.idContaSaida = idEscolhido(cbbContaSaida);
    m.historicoEntrada = bmovimento_caixa ? QString() : edtHistoricoEntrada->text().trimmed();
    m.historicoSaida = edtHistoricoSaida->text().trimmed();
    m.valor = leValor(edtValor);
    m.data = leData(edtData);
    m.dataReal = leData(edtDataReal);
    m.cpfCnpj = m_foto.cpfCnpj;
    return m;
}

void TFormCadMovimento::AtualizaBotaoOk()
{
    const TMovimentoCaixa m = Movimento();
    // Any amount other than zero passes; negative ones are dealt with by valorSaiu. Cash mode
    // needs one account, the other mode both.
    btngravar->setEnabled(m.data.isValid() && m.valor != Currency() && m.idContaSaida > 0 &&
                          (bmovimento_caixa || m.idContaEntrada > 0));
}

void TFormCadMovimento::FormShow()
{
    TFPadraoFormGeral::FormShow();
    m_contas.clear();
    for (const TContaOferecida &c : ContasContrapartida(conexao()))
        if (c.id != iContaIntegracaoCAIXA)
            m_contas.push_back(c);
    preencheContas(cbbContaEntrada);
    preencheContas(cbbContaSaida);
    const QDate hoje = DataDoServidor(conexao());
    mostraData(edtData, hoje);
    mostraData(edtDataReal, hoje);
    TMovimentoCaixa lido;
    // The ids and the mode are set before the call because CarregaMovimentoCaixa receives lido
    // both as its request and as the place for its result.
    lido.idMovimento = iid_movto;
    lido.idMovimentoVinculado = iid_movto_vinc;
    lido.modoCaixa = bmovimento_caixa;
    if (iid_movto > 0 && CarregaMovimentoCaixa(conexao(), lido)) {
        edtDataReal->setEnabled(false);
        mostraData(edtDataReal, lido.dataReal);
        mostraValor(edtValor, lido.valor);
        if (bmovimento_caixa) {
            // The cash account's side gives the direction, and the combo shows the opposite
            // account. If the cash account is 50, a stored entry 50 and exit 12 checks Entrada and
            // shows 12; entry 12 and exit 50 checks Saída and also shows 12.
            const bool entrada = lido.idContaEntrada == iContaIntegracaoCAIXA;
            (entrada ? rdbEntrada : rdbSaida)->setChecked(true);
            escolhe(cbbContaSaida, entrada ? lido.idContaSaida : lido.idContaEntrada);
            edtHistoricoSaida->setText(entrada ? lido.historicoSaida : lido.historicoEntrada);
        } else {
            escolhe(cbbContaEntrada, lido.idContaEntrada);
            escolhe(cbbContaSaida, lido.idContaSaida);
            edtHistoricoEntrada->setText(lido.historicoEntrada);
            edtHistoricoSaida->setText(lido.historicoSaida);
        }
    } else {
        // A movement that could not be loaded is treated as new: the id goes back to 0 and lido is
        // emptied so that no linked id remains.
        iid_movto = 0;
        lido = TMovimentoCaixa{};
        // The parameter sets the starting direction: "E" gives Entrada, anything else Saída.
        const bool entrada =
            shared::LeParametro(conexao(), QStringLiteral("CAIXA_ENT_SAIDA")) == QLatin1String("E");
        (entrada ? rdbEntrada : rdbSaida)->setChecked(true);
    }
    if (bmovimento_caixa) {
        setWindowTitle(QStringLiteral("Lançamento no caixa"));
        for (QWidget *w :
             {static_cast<QWidget *>(lblContaEntrada), static_cast<QWidget *>(cbbContaEntrada),
              static_cast<QWidget *>(lblHistoricoEntrada), static_cast<QWidget *>(edtHistoricoEntrada)})
            w->hide();
        rgTipo->show();
        lblContaSaida->setText(QStringLiteral("Conta:"));
        resize(620, 215 + 60);
        cbbContaSaida->setFocus();
    } else {
        rgTipo->hide();
        lblContaSaida->setText(QStringLiteral("Conta Saída:"));
        resize(620, 275 + 60);
        cbbContaEntrada->setFocus();
    }
    // Movimento() takes the linked id and the tax number from m_foto, so lido has to be stored
    // there first. The snapshot is then read back from the controls, which gives it the same
    // trimming and formatting as the entry built on save. This must follow every change to the
    // controls above, or an untouched entry would look edited.
    m_foto = lido;
    m_foto.idMovimento = iid_movto;
    m_foto = Movimento();
    m_foto.idMovimentoVinculado = lido.idMovimentoVinculado;
    m_foto.cpfCnpj = lido.cpfCnpj;
    AtualizaBotaoOk();
}

// Resolves the text typed in an account combo: an exact description is selected at once, no match
// clears the combo, and anything else opens the grid, even for a single hit.
void TFormCadMovimento::SaiDaConta(QComboBox *combo)
{
    const QString texto = combo->currentText().trimmed();
    // While the grid is open its combo also loses focus; the m_pesquisando test prevents a second
    // search from starting.
    if (texto.isEmpty() || m_pesquisando)
        return;
    if (const int i = combo->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0) {
        combo->setCurrentIndex(i);
        grdContas->hide();
        AtualizaBotaoOk();
        return;
    }
    m_achadas.clear();
    for (const TContaOferecida &c : m_contas)
        if (c.descricao.contains(texto, Qt::CaseInsensitive) || c.codigo.startsWith(texto))
            m_achadas.push_back(c);
    if (m_achadas.empty()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        grdContas->hide();
        AtualizaBotaoOk();
        return;
    }
    grdContas->setRowCount(int(m_achadas.size()));
    for (int i = 0; i < int(m_achadas.size()); ++i) {
        grdContas->setItem(i, 0, new QTableWidgetItem(m_achadas[size_t(i)].descricao));
        grdContas->setItem(i, 1, new QTableWidgetItem(m_achadas[size_t(i)].codigo));
    }
    // The combo's lower left corner is converted to the content widget's coordinates, where the
    // grid lives.
    const QPoint canto = combo->mapTo(Conteudo(), QPoint(0, combo->height()));
    grdContas->setGeometry(canto.x(), canto.y(), combo->width(), 85);
    grdContas->raise();
    grdContas->show();
    grdContas->selectRow(0);
    // Set before the grid takes the focus, because the FocusOut caused by that call comes back to
    // SaiDaConta.
    m_pesquisando = combo;
    // The combo shows the first hit in full, and idEscolhido resolves by text, so this account
    // counts as chosen even before a row is picked.
    combo->setEditText(m_achadas.front().descricao);
    grdContas->setFocus();
}

void TFormCadMovimento::EscolheDaGrade(int linha)
{
    // The pending combo is taken and cleared first, so every way out of this method ends the
    // search.
    QComboBox *combo = m_pesquisando;
    m_pesquisando = nullptr;
    grdContas->hide();
    // currentRow() is -1 when the grid has no current row, and that must not index m_achadas.
    if (!combo || linha < 0 || linha >= int(m_achadas.size()))
        return;
    escolhe(combo, m_achadas[size_t(linha)].id);
    (combo == cbbContaEntrada ? edtHistoricoEntrada : edtHistoricoSaida)->setFocus();
    AtualizaBotaoOk();
}

void TFormCadMovimento::valorSaiu()
{
    // Clicking Cancel also takes the focus away, so with the mouse over that button a negative
    // amount raises no message.
    if (leValor(edtValor) < Currency() && !btnCancelar->underMouse()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Information);
        mostraValor(edtValor, Currency());
        // Waits until the focus change in progress is over before taking the focus back.
        QTimer::singleShot(0, edtValor, [this] { edtValor->setFocus(); });
    }
    AtualizaBotaoOk();
}

bool TFormCadMovimento::eventFilter(QObject *watched, QEvent *event)
{
    // Maps either the combo or its inner line edit to the combo, so the rules below need only one
    // test.
    QComboBox *combo = watched == cbbContaEntrada || watched == cbbContaEntrada->lineEdit() ? cbbContaEntrada
                       : watched == cbbContaSaida || watched == cbbContaSaida->lineEdit()   ? cbbContaSaida
                                                                                            : nullptr;
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // Focus passing to the grid or staying in the same combo is not leaving the account, so no
        // search is started.
        if (combo && !grdContas->hasFocus() && QApplication::focusWidget() != combo)
            SaiDaConta(combo);
        else if (watched == edtValor)
            valorSaiu();
    }
    // The exit history starts as a copy of the entry history, selected so that typing replaces it.
    // Text already there is kept, and cash mode has no entry history to copy.
    if (event->type() == QEvent::FocusIn && watched == edtHistoricoSaida &&
        edtHistoricoSaida->text().isEmpty() && !bmovimento_caixa) {
        edtHistoricoSaida->setText(edtHistoricoEntrada->text());
        QTimer::singleShot(0, edtHistoricoSaida, [this] { edtHistoricoSaida->selectAll(); });
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == grdContas && enter) {
            EscolheDaGrade(grdContas->currentRow());
            return true;
        }
        // Enter is consumed in an account combo. An empty one keeps the focus; otherwise the
        // search runs, and the focus moves on to the history only if no grid was opened.
        if (combo && enter) {
            if (combo->currentText().trimmed().isEmpty())
                return true;
            SaiDaConta(combo);
            if (!m_pesquisando)
                (combo == cbbContaEntrada ? edtHistoricoEntrada : edtHistoricoSaida)->setFocus();
            return true;
        }
        if (combo && k->key() == Qt::Key_Escape) {
            const TMovimentoCaixa m = Movimento();
            // Escape closes the window directly only while accounts, histories and amount are all
            // blank; otherwise the key goes on to the base class.
            if (cbbContaEntrada->currentText().isEmpty() && cbbContaSaida->currentText().isEmpty() &&
                m.historicoEntrada.isEmpty() && m.historicoSaida.isEmpty() && m.valor == Currency()) {
                done(platform::ui::mrCancel);
                return true;
            }
        }
    }
    return TFPadraoFormGeral::eventFilter(watched, event);
}

void TFormCadMovimento::FormKeyDown(QKeyEvent *event)
{
    TFPadraoFormGeral::FormKeyDown(event);
}

void TFormCadMovimento::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const TMovimentoCaixa m = Movimento();
    // Nothing differs from the snapshot, so the window closes as cancelled and no save is made.
    if (m == m_foto) {
        done(platform::ui::mrCancel);
        return;
    }
    // The label texts are passed along because the exit label reads "Conta:" in cash mode and
    // "Conta Saída:" otherwise.
    const TRecusaCaixa recusa = ValidaMovimentoCaixa(conexao(), m, iContaIntegracaoCAIXA,
                                                     lblContaEntrada->text(), lblContaSaida->text());
    if (!recusa.mensagem.isEmpty()) {
        shared::MostraMensagem(recusa.mensagem, recusa.tipo);
        // The refusal names the field at fault; any name other than "entrada" or "data" sends the
        // focus to the exit account.
        QWidget *foco = recusa.campo == QLatin1String("entrada") ? static_cast<QWidget *>(cbbContaEntrada)
                        : recusa.campo == QLatin1String("data")  ? static_cast<QWidget *>(edtData)
                                                                 : static_cast<QWidget *>(cbbContaSaida);
        foco->setFocus();
        return;
    }
    const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), m, iContaIntegracaoCAIXA);
    mostraMensagens(r.mensagens, !r.gravado);
    if (!r.gravado)
        return; // the window stays open with the entry
    // Reached only after a successful save, so refused and failed attempts are not counted as use.
    shared::RegistraUsoRecurso(0, shared::trec87_MovDiario_Novo);
    iUltimoCodigo = r.movimentos.value(0);
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
