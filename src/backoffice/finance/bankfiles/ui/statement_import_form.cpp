/*
 * Adds the import of an OFX bank statement to the reconciliation window it derives from. The
 * entries come from a chosen file or from a statement postponed earlier and are held in
 * `m_lancamentos`; `concilia()` matches them with the account's movements in `m_movs` and
 * refreshes both grids. The user can then register marked entries as new movements, or give a
 * movement the date of an entry. `m_visiveis` maps the rows of the import grid to the entries, so
 * a grid row is not an index into `m_lancamentos`. Postponing, saving and closing extend the base
 * class and decide what becomes of the postponed statement file.
 */
#include "backoffice/finance/bankfiles/ui/statement_import_form.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "backoffice/finance/bankfiles/deposit_invoices.h"
#include "backoffice/finance/bankfiles/statement_postponement.h"
#include "backoffice/finance/bankfiles/statement_registration.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

QLabel *legenda(const QString &texto, const QString &cor, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return l;
}

} // namespace

// Adds its widgets to the layout that the base constructor has already built. That layout has to
// be a QVBoxLayout, because the result of the cast is used without a check.
TFormConciliacao_Importar::TFormConciliacao_Importar(QWidget *parent, platform::db::Connection *conexao)
    : TFormConciliacao(parent, conexao)
{
    setObjectName(QStringLiteral("TFormConciliacao_Importar"));
    auto *coluna = qobject_cast<QVBoxLayout *>(Conteudo()->layout());

    auto *botoes = new QHBoxLayout;
    btnImportar = new QPushButton(QStringLiteral("Importar"), Conteudo());
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnCadastrar = new QPushButton(QStringLiteral("Cadastrar"), Conteudo());
    btnCadastrar->setObjectName(QStringLiteral("btnCadastrar"));
    // There is nothing to register until entries are loaded; `FormShow` and `Importar` enable the
    // button.
    btnCadastrar->setEnabled(false);
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnCadastrar);
    botoes->addStretch();
    coluna->insertLayout(2, botoes);

    panelImportacao = new QWidget(Conteudo());
    panelImportacao->setObjectName(QStringLiteral("panelImportacao"));
    auto *painel = new QVBoxLayout(panelImportacao);
    painel->setContentsMargins(0, 0, 0, 0);
    auto *arquivo = new QHBoxLayout;
    lblContaArquivo = new QLabel(panelImportacao);
    lblContaArquivo->setObjectName(QStringLiteral("lblContaArquivo"));
    lblBancoArquivo = new QLabel(panelImportacao);
    lblBancoArquivo->setObjectName(QStringLiteral("lblBancoArquivo"));
    lblContaArquivo->setMinimumWidth(260);
    lblBancoArquivo->setMinimumWidth(200);
    arquivo->addWidget(lblContaArquivo);
    arquivo->addSpacing(24);
    arquivo->addWidget(lblBancoArquivo);
    arquivo->addStretch();
    painel->addLayout(arquivo);
    auto *marcas = new QHBoxLayout;
    chkMarcarTodos =
        new QCheckBox(QStringLiteral("Marcar / Desmarcar todos não encontrados"), panelImportacao);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    lblMarque = new QLabel(QStringLiteral("- Marque os registros que deseja cadastrar"), panelImportacao);
    lblMarque->setObjectName(QStringLiteral("lblMarque"));
    lblMarque->installEventFilter(this);
    marcas->addWidget(chkMarcarTodos);
    marcas->addWidget(lblMarque);
    marcas->addStretch();
    painel->addLayout(marcas);
    grdImportados = new QTableWidget(panelImportacao);
    grdImportados->setObjectName(QStringLiteral("grdImportados"));
    painel->addWidget(grdImportados, 1);
    auto *cores = new QHBoxLayout;
    cores->addWidget(
        legenda(QStringLiteral("Registros com valor encontrado"), QStringLiteral("blue"), panelImportacao));
    cores->addWidget(legenda(QStringLiteral("Registros com valores duplicados"), QStringLiteral("#FF7D3E"),
                             panelImportacao));
    cores->addWidget(
        legenda(QStringLiteral("Registros cadastrados"), QStringLiteral("green"), panelImportacao));
    cores->addStretch();
    painel->addLayout(cores);
    panelImportacao->hide();
    // Position 3 puts the panel right below the buttons inserted at 2, so the two inserts must
    // stay in this order. The panel stays hidden until a statement is loaded or a file is chosen.
    coluna->insertWidget(3, panelImportacao, 1);

    PopupImportados = new QMenu(this);
    PopupImportados->setObjectName(QStringLiteral("PopupImportados"));
    Ocultarregistrosencontrados1 =
        PopupImportados->addAction(QStringLiteral("Ocultar registros encontrados"));
    Ocultarregistroatual1 = PopupImportados->addAction(QStringLiteral("Ocultar registro atual"));
    Mostrartodososregistros1 = PopupImportados->addAction(QStringLiteral("Mostrar todos os registros"));
    Atribuirdatacompensado1 = PopupImportados->addAction(QStringLiteral("Atribuir data compensado"));
    Ocultarregistrosencontrados1->setObjectName(QStringLiteral("Ocultarregistrosencontrados1"));
    Ocultarregistroatual1->setObjectName(QStringLiteral("Ocultarregistroatual1"));
    Mostrartodososregistros1->setObjectName(QStringLiteral("Mostrartodososregistros1"));
    Atribuirdatacompensado1->setObjectName(QStringLiteral("Atribuirdatacompensado1"));
    grdImportados->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table reports the position relative to its viewport, without the headers, so it is the
    // viewport that maps it to the screen. Mapping through the table itself would shift the menu.
    connect(grdImportados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupImportados->popup(grdImportados->viewport()->mapToGlobal(p)); });
    connect(Ocultarregistrosencontrados1, &QAction::triggered, this, [this] { OcultaEncontrados(); });
    connect(Ocultarregistroatual1, &QAction::triggered, this, [this] { OcultaAtual(); });
    connect(Mostrartodososregistros1, &QAction::triggered, this, [this] { MostraTodos(); });
    connect(Atribuirdatacompensado1, &QAction::triggered, this, [this] { AtribuiDataCompensado(); });

    connect(btnImportar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btnCadastrar, &QPushButton::clicked, this, [this] { Cadastrar(); });
    // `clicked` fires only for the user's own action, so a setChecked from code does not change
    // the marks.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, [this](bool marcado) { MarcaTodos(marcado); });
    // Held in a member, so the file dialog can be replaced by another source of the path. An empty
    // string means that the user cancelled.
    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), QString(),
                                            QStringLiteral("Arquivo formato OFX (*.ofx)"));
    };
    // The statement's totals and the account's last reconciliation under this window's captions.
    const std::pair<QLineEdit *, const char *> legendas[] = {
        {edtUltimaConciliacao, "Data da última Conciliação:"},
        {edtDataExtrato, "Data último lançamento do extrato:"},
        {edtSaldoInicial, "Saldo Inicial:"},
        {edtSaldoFinal, "Saldo Final:"}};
    // The base class keeps no names for these labels here, so each is found through the field it
    // is the buddy of. Labels with another buddy, or with none, keep their text.
    for (QLabel *rotulo : Conteudo()->findChildren<QLabel *>())
        for (const auto &[campo, texto] : legendas)
            if (rotulo->buddy() == campo)
                rotulo->setText(QString::fromUtf8(texto));
    configuraImportacao();
    resize(1000, 700);
}

// Saving, loading and deleting all take the path from here. It depends on the employee, the issuer
// and the account in use, so these must be the same for a postponed statement to be found again.
QString TFormConciliacao_Importar::ArquivoExtrato() const
{
    return ArquivoExtratoAdiado(pastaAdiados, idFuncionario, sCNPJEmitente, iContaEmUso);
}

// The base part runs first, as the matching needs the movements and the account in use. With no
// postponed statement the window opens without the import panel.
void TFormConciliacao_Importar::FormShow()
{
    TFormConciliacao::FormShow();
    m_lancamentos.clear();
    try {
        // The list was emptied before, so a file that cannot be read leaves no entries: the user
        // sees the message and the window goes on as if nothing had been postponed.
        m_lancamentos = CarregaExtratoAdiado(ArquivoExtrato());
    } catch (const platform::dataset::DataSetError &e) {
        informa(e.message());
    }
    if (m_lancamentos.empty())
        return;
    panelImportacao->show();
    m_plano = ContasContrapartida(conexao());
    btnCadastrar->setEnabled(true);
    concilia();
}

// Has to run after any change of either list, because the marks of found and repeated entries
// depend on both. The grids are refreshed last, to show the new result.
void TFormConciliacao_Importar::concilia()
{
    ConciliaLancamentos(m_lancamentos, m_movs);
    mostraMovimentos();
    mostraImportados();
}

// Takes one statement per window: entries already loaded, also from a postponed statement, block a
// second file. A cancelled choice changes nothing.
void TFormConciliacao_Importar::Importar()
{
    if (!m_lancamentos.empty()) {
        informa(QStringLiteral("Um arquivo já foi importado. Para importar outro arquivo cancele ou grave as "
                               "informações e abra novamente a tela."));
        return;
    }
    const QString arquivo = escolheArquivo ? escolheArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    m_reader.OFCFile = arquivo;
    panelImportacao->show();
    // A file that cannot be read leaves `m_lancamentos` empty, so the user can try another one
    // right away.
    if (!m_reader.Process()) {
        informa(QStringLiteral("Arquivo inválido!\rCarregue o arquivo novamente."));
        return;
    }
    lblContaArquivo->setText(QStringLiteral("Número da conta : ") + m_reader.AccountID);
    lblBancoArquivo->setText(QStringLiteral("Número do banco: ") + BancoTresDigitos(m_reader.BankID));
    // A statement from another bank or account only gives a warning, and the import goes on.
    // Without a current account there is nothing to compare with.
    if (m_conta) {
        const QString aviso = AvisoContaDiferente(CodigoBancoSistema(conexao(), m_conta->idBanco),
                                                  m_conta->conta, m_reader.BankID, m_reader.AccountID);
        if (!aviso.isEmpty())
            informa(aviso);
    }
    m_lancamentos = LancamentosDoExtrato(m_reader);
    m_plano = ContasContrapartida(conexao());
    btnCadastrar->setEnabled(true);
    concilia();
}

// Marking reaches only entries neither found nor repeated; the others keep their mark. Unmarking
// clears all. Take three unmarked entries, one found, one repeated and one new: marking sets only
// the new one. If the found one had been marked by hand, it would stay marked until the box is
// cleared. The loop runs over the whole list, not just the visible rows.
void TFormConciliacao_Importar::MarcaTodos(bool marcar)
{
    for (TLancamentoImportado &l : m_lancamentos)
        l.X = marcar && !l.Encontrado && !l.Repete ? true : (marcar ? l.X : false);
    mostraImportados();
}

// The dates are kept by movement id and not by position, since the reload can bring new rows and
// shift the others. If movement 15 moves from row 2 to row 4, its date goes with it; a date whose
// movement is no longer listed is dropped.
void TFormConciliacao_Importar::recarregaMovimentos()
{
    // the dates given by hand and not saved yet are kept across the reload
    QHash<int, QDate> marcadas;
    for (const TMovimentoConciliacao &m : m_movs)
        if (m.compensacao.isValid())
            marcadas.insert(m.idMovimento, m.compensacao);
    m_movs = MovimentosAConciliar(conexao(), iContaEmUso);
    for (TMovimentoConciliacao &m : m_movs)
        if (const auto i = marcadas.constFind(m.idMovimento); i != marcadas.constEnd())
            m.compensacao = *i;
}

// Turns entries of the statement into movements of the current account. The refusal check comes
// before any writing, so a refused list leaves the database and the marks as they are.
void TFormConciliacao_Importar::Cadastrar()
{
    if (!m_conta)
        return;
    const QString recusa = RecusaCadastroExtrato(conexao(), iContaEmUso, m_lancamentos, m_visiveis, m_plano);
    if (!recusa.isEmpty()) {
        informa(recusa);
        return;
    }
    const TResultadoCadastroExtrato r =
        CadastraLancamentosExtrato(conexao(), *m_conta, m_lancamentos, m_visiveis, m_plano);
    // The messages are shown whether or not the entries were stored, as they may explain why they
    // were not.
    for (const QString &m : r.mensagens)
        informa(m);
    // When nothing was stored the movements are unchanged, so refreshing the import grid is
    // enough.
    if (!r.gravado) {
        mostraImportados();
        return;
    }
    // The new movements are in the database but not in `m_movs`. They are read first and matched
    // afterwards, so that the entries just registered can be found.
    recarregaMovimentos();
    concilia();
}

// Gives the current movement the date of the current entry. The row checks also cover -1, which a
// grid returns when no cell is current.
void TFormConciliacao_Importar::AtribuiDataCompensado()
{
    const int linhaMov = grdMovimentos->currentRow();
    const int linhaImp = grdImportados->currentRow();
    if (linhaMov < 0 || linhaMov >= int(m_movs.size()) || linhaImp < 0 || linhaImp >= int(m_visiveis.size()))
        return;
    TMovimentoConciliacao &m = m_movs[size_t(linhaMov)];
    // A date already given is not replaced by this command.
    if (m.compensacao.isValid())
        return;
    // The movement row is used directly as an index, but the entry row goes through `m_visiveis`.
    // With entries 0, 3 and 4 visible, row 1 of the import grid is entry 3.
    m.compensacao = m_lancamentos[size_t(m_visiveis[size_t(linhaImp)])].Data;
    mostraLinha(linhaMov);
    AtualizaDiferenca();
}

// The base does the saving. The use of the feature is recorded only when no movements are left in
// the list afterwards.
void TFormConciliacao_Importar::btngravarClick()
{
    TFormConciliacao::btngravarClick();
    if (m_movs.empty())
        shared::RegistraUsoRecurso(9, shared::trec88_Bancos_Conciliacao_Importar, 1);
}

// Adds the statement to the files that the base deletes. A statement file that does not exist is
// no problem: remove just returns false.
void TFormConciliacao_Importar::ApagaArquivosAdiados()
{
    TFormConciliacao::ApagaArquivosAdiados();
    QFile::remove(ArquivoExtrato());
}

// Stores the statement before the base postpones the movements. If that fails, the method ends
// here and the base postponement does not start.
void TFormConciliacao_Importar::Adiar()
{
    try {
        // With no entries loaded, a file from an earlier postponement has to go, or the next
        // `FormShow` would load it again.
        if (m_lancamentos.empty())
            QFile::remove(ArquivoExtrato());
        else
            SalvaExtratoAdiado(ArquivoExtrato(), m_lancamentos);
    } catch (const platform::dataset::DataSetError &e) {
        informa(e.message());
        return;
    }
    // Set before the base call, so a close that starts from there already finds it and
    // `FormCloseQuery` keeps the files.
    m_adiou = true;
    TFormConciliacao::Adiar();
}

bool TFormConciliacao_Importar::FormCloseQuery()
{
    // Taken before the base call, which may change the list. If the base refuses to close, no file
    // is touched.
    const bool tinhaMovimentos = !m_movs.empty();
    if (!TFormConciliacao::FormCloseQuery())
        return false;
    // a confirmed discard (or a close with nothing listed) drops the postponed work; a postponement keeps it
    if (!m_adiou) {
        QFile::remove(ArquivoExtrato());
        // The base's own postponed files go only if movements were listed on closing. With an
        // empty list, just the statement file is removed.
        if (tinhaMovimentos)
            TFormConciliacao::ApagaArquivosAdiados();
    }
    return true;
}

} // namespace tavil::backoffice
