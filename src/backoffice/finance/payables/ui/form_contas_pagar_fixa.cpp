/*
 * Edits and lists the templates of recurring payables in two dialogs that share one pattern: read
 * through the contas functions, show in widgets, write back through them. The list searches by a
 * payment period and opens the editor by record id, with 0 standing for a new one. Nothing passes
 * back from the editor to the list, which searches again after each inclusion, change or deletion
 * request. Both dialogs keep a reference to their connection, so it has to outlive them. The
 * install function at the end makes the list reachable from the form registry and from the browse.
 */
#include "backoffice/finance/payables/ui/form_contas_pagar_fixa.h"
#include "backoffice/finance/receivables/ui/teclas_cadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <QVBoxLayout>
#include <map>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/agrupamento_contas.h"
#include "platform/core/format.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// Used both to write dates into the edits and to parse them back, so it has to agree with the
// 99/99/9999 input mask.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The edit belongs to dono, so Qt deletes it with the dialog and no destructor is needed here.
QLineEdit *campo(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// Auto-default is switched off because QDialog otherwise lets Enter click a button, and in the
// editor Enter is first offered to EnterProximoControle.
QPushButton *botao(QWidget *dono, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Each entry carries its id as item data, which is what the selection is restored from and what
// escolhido reads back.
QComboBox *lista(QWidget *dono, const char *nome, const std::vector<std::pair<int, QString>> &itens,
                 int atual)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QLatin1String(nome));
    for (const auto &[id, texto] : itens)
        c->addItem(texto, id);
    // Qt selects the first entry when an empty combo is filled, so the index is set after the
    // loop. An id that isn't in the list gives -1, which leaves the combo blank instead of showing
    // a wrong entry.
    c->setCurrentIndex(c->findData(atual));
    return c;
}

// Returns 0 when nothing is selected. A stored periodicity of 60, for example, matches no entry of
// ComboRepetir, so the combo opens blank and OKClick hands 0 to RecusaContaFixa unless the user
// picks one.
int escolhido(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

} // namespace

// With no connection given, ConexaoPrincipal is dereferenced, so it must already be set by then.
// The widgets are filled once here from m_conta; later edits stay in the widgets until OKClick.
TFContasPagarFixaCad::TFContasPagarFixaCad(int id, platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FContasPagarFixaCad"));
    setWindowTitle(QStringLiteral("Cadastro de Contas a Pagar Fixas"));
    m_conta = id > 0 ? contas::LeContaFixa(m_conexao, id) : contas::TContaPagarFixa{};
    // Tests the loaded record and not the id argument, so a load that comes back without a
    // positive id also turns into a new record.
    if (m_conta.id <= 0)
        m_conta = contas::NovaContaFixa(m_conexao);

    EditVencimento = campo(this, "EditVencimento");
    EditVencimento->setInputMask(QStringLiteral("99/99/9999"));
    EditVencimento->setText(m_conta.vencimento.toString(kFormatoData));
    ComboRepetir = lista(this, "ComboRepetir",
                         {{7, QStringLiteral("Semanalmente")},
                          {15, QStringLiteral("Quinzenalmente")},
                          {30, QStringLiteral("Mensalmente")},
                          {90, QStringLiteral("Trimestralmente")},
                          {180, QStringLiteral("Semestralmente")},
                          {365, QStringLiteral("Anualmente")}},
                         m_conta.periodicidade);
    EditHistorico = campo(this, "EditHistorico");
    // The limit also applies to setText, so a longer stored text is shown cut to 100 characters
    // and would be saved that way.
    EditHistorico->setMaxLength(100);
    EditHistorico->setText(m_conta.historico);
    ComboFornecedor =
        lista(this, "ComboFornecedor", contas::FornecedoresContaFixa(m_conexao), m_conta.idFornecedor);
    EditDocumento = campo(this, "EditDocumento");
    EditDocumento->setMaxLength(25);
    EditDocumento->setText(m_conta.documento);
    ComboPortador =
        lista(this, "ComboPortador", contas::PortadoresAgrupamento(m_conexao), m_conta.idPortador);
    EditValor = campo(this, "EditValor");
    EditValor->setAlignment(Qt::AlignRight);
    // A zero value leaves the field empty, so a new amount can be typed without clearing anything
    // first.
    if (!m_conta.valor.isZero())
        EditValor->setText(platform::FormatFloat(QStringLiteral(",0.00"), m_conta.valor));
    ComboPlano = lista(this, "ComboPlano", contas::ContasPlanoContaFixa(m_conexao), m_conta.idContaPlano);
    EditEmissao = campo(this, "EditEmissao");
    // Display only: it takes no focus and OKClick never reads it, so the issue date is saved as it
    // was loaded.
    EditEmissao->setReadOnly(true);
    EditEmissao->setFocusPolicy(Qt::NoFocus);
    EditEmissao->setText(m_conta.emissao.toString(kFormatoData));
    CheckAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    CheckAtivo->setObjectName(QStringLiteral("CheckAtivo"));
    CheckAtivo->setChecked(m_conta.status != QLatin1String("I"));
    BitBtnOK = botao(this, QStringLiteral("OK"), "BitBtnOK");
    BitBtnCancelar = botao(this, QStringLiteral("Cancelar"), "BitBtnCancelar");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Próximo Vencimento:"), EditVencimento);
    form->addRow(QStringLiteral("Repetir:"), ComboRepetir);
    form->addRow(QStringLiteral("Descrição:"), EditHistorico);
    form->addRow(QStringLiteral("Fornecedor:"), ComboFornecedor);
    form->addRow(QStringLiteral("Prefixo Documento:"), EditDocumento);
    form->addRow(QStringLiteral("Portador:"), ComboPortador);
    form->addRow(QStringLiteral("Valor:"), EditValor);
    form->addRow(QStringLiteral("Plano de Contas:"), ComboPlano);
    form->addRow(QStringLiteral("Emissão:"), EditEmissao);
    form->addRow(QString(), CheckAtivo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    resize(520, 380);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFContasPagarFixaCad::OKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EditVencimento->setFocus();
}

// Validates and saves what is on screen. The work is done on a copy, so after a refusal or a
// failed write the dialog stays open with the typed data and conta() still returns the previous
// record.
void TFContasPagarFixaCad::OKClick()
{
    contas::TContaPagarFixa c = m_conta;
    // An incomplete or impossible date, such as 31/02/2025, becomes an invalid QDate and is left
    // for RecusaContaFixa to judge.
    c.vencimento = QDate::fromString(EditVencimento->text(), kFormatoData);
    c.periodicidade = escolhido(ComboRepetir);
    c.historico = EditHistorico->text();
    c.idFornecedor = escolhido(ComboFornecedor);
    c.documento = EditDocumento->text();
    c.idPortador = escolhido(ComboPortador);
    Currency valor;
    // Dots are taken as thousands separators and dropped before parsing: 1.234,50 reaches the
    // parser as 1234,50. Text that can't be parsed counts as an empty amount.
    c.valor =
        Currency::tryParse(EditValor->text().remove(QLatin1Char('.')).trimmed(), &valor) ? valor : Currency();
    c.idContaPlano = escolhido(ComboPlano);
    c.status = CheckAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const QString recusa = contas::RecusaContaFixa(c);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Warning);
        return;
    }
    if (!contas::GravaContaFixa(m_conexao, c)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return;
    }
    // Done only after a successful write and before accept, so a caller that reads conta() once
    // the dialog closes gets the saved values.
    m_conta = c;
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    accept();
}

// Enter handling comes first, then Ctrl+G as a shortcut for OK. The modifiers must be exactly
// Ctrl, so Ctrl+Shift+G falls through to QDialog, which also keeps Esc closing the dialog.
void TFContasPagarFixaCad::keyPressEvent(QKeyEvent *evento)
{
    if (EnterProximoControle(this, evento))
        return;
    if (evento->key() == Qt::Key_G && evento->modifiers() == Qt::ControlModifier) {
        OKClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Builds the list and runs the first search at the end, since Pesquisa needs the period edits, the
// grid and the buttons to exist.
TFContasPagarFixa::TFContasPagarFixa(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FContasPagarFixa"));
    setWindowTitle(QStringLiteral("Cadastro de Contas a Pagar - Despesas Fixas"));
    // The default editor is modal and returns only when closed, so the search that follows in the
    // callers sees its changes. A replacement has to block in the same way.
    abreEditor = [this](int id) {
        TFContasPagarFixaCad f(id, &m_conexao, this);
        f.exec();
    };
    EditDe = campo(this, "EditDe");
    EditAte = campo(this, "EditAte");
    for (QLineEdit *e : {EditDe, EditAte})
        e->setInputMask(QStringLiteral("99/99/9999"));
    // The issue date of a fresh, unsaved template serves as today's date here.
    const QDate hoje = contas::NovaContaFixa(m_conexao).emissao;
    const QDate inicio(hoje.year(), hoje.month(), 1);
    EditDe->setText(inicio.toString(kFormatoData));
    // The last day comes from stepping to the next month and back one day, which copes with any
    // month length: from 01/02/2024 to 01/03/2024, then to 29/02/2024.
    EditAte->setText(inicio.addMonths(1).addDays(-1).toString(kFormatoData));
    BitBtnPesquisar = botao(this, QStringLiteral("Pesquisar"), "BitBtnPesquisar");
    BitBtnIncluir = botao(this, QStringLiteral("Incluir"), "BitBtnIncluir");
    BitBtnAlterar = botao(this, QStringLiteral("Alterar"), "BitBtnAlterar");
    BitBtnExcluir = botao(this, QStringLiteral("Excluir"), "BitBtnExcluir");
    BitBtnOK = botao(this, QStringLiteral("OK"), "BitBtnOK");
    // The ten columns follow the order of the headings below and of the textos list in Pesquisa;
    // the fixed widths and the sort keys there also go by column number, so all must change
    // together.
    Grid = new QTableWidget(0, 10, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    platform::ui::FitColumnsToContents(Grid);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Histórico"),
                                     QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                     QStringLiteral("Periodicidade"), QStringLiteral("Fornecedor"),
                                     QStringLiteral("Portador"), QStringLiteral("Pagamento"),
                                     QStringLiteral("Status"), QStringLiteral("Plano de Contas")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(1, 200);
    Grid->setColumnWidth(4, 130);
    Grid->setColumnWidth(5, 180);
    // Key presses go to the grid while it has the focus, so the dialog has to filter them to offer
    // its shortcuts.
    Grid->installEventFilter(this);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Mostrar última conta paga no período"), this));
    periodo->addWidget(EditDe);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(EditAte);
    periodo->addWidget(BitBtnPesquisar);
    periodo->addStretch();
    auto *pago = new QLabel(QStringLiteral("Pago"), this);
    // The legend repeats the value of kCorContaFixaPaga as text, so a change of that colour is
    // needed in both places.
    pago->setStyleSheet(QStringLiteral("color: #004000; font-weight: bold;"));
    auto *naoPago = new QLabel(QStringLiteral("Não pago"), this);
    naoPago->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    periodo->addWidget(pago);
    periodo->addWidget(naoPago);
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnIncluir, BitBtnAlterar, BitBtnExcluir})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(BitBtnOK);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(periodo);
    raiz->addWidget(Grid, 1);
    raiz->addLayout(acoes);
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    BarraStatus->setSizeGripEnabled(false);
    raiz->addWidget(BarraStatus);
    OrdenaGradeListaPeloTitulo(Grid);
    resize(1200, 520);

    connect(BitBtnPesquisar, &QPushButton::clicked, this, &TFContasPagarFixa::Pesquisa);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TFContasPagarFixa::IncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFContasPagarFixa::AlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFContasPagarFixa::ExcluirClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { AlterarClick(); });
    Pesquisa();
}

// Replaces m_linhas and the whole grid with the result for the period in the edits. The previous
// selection is not kept: the top row is selected afterwards.
void TFContasPagarFixa::Pesquisa()
{
    m_linhas = contas::PesquisaContasFixas(m_conexao, QDate::fromString(EditDe->text(), kFormatoData),
                                           QDate::fromString(EditAte->text(), kFormatoData));
    Grid->setRowCount(static_cast<int>(m_linhas.size()));
    for (int i = 0; i < static_cast<int>(m_linhas.size()); ++i) {
        const auto &l = m_linhas[static_cast<size_t>(i)];
        const QStringList textos{l.conta.documento,
                                 l.conta.historico,
                                 l.conta.vencimento.toString(kFormatoData),
                                 platform::FormatFloat(QStringLiteral(",0.00"), l.conta.valor),
                                 contas::TextoPeriodicidade(l.conta.periodicidade),
                                 l.fornecedor,
                                 l.portador,
                                 l.pagamento.toString(kFormatoData),
                                 l.conta.status,
                                 l.planoContas};
        // A valid payment date is what marks a row as paid; without one the payment cell is empty
        // and the row is black.
        const QColor cor = l.pagamento.isValid() ? QColor::fromRgb(kCorContaFixaPaga) : QColor(Qt::black);
        // Dates and amounts get a typed key beside their text, because text order misleads:
        // 02/01/2025 would come before 15/12/2024, and 100,00 before 20,00. Columns without an
        // entry get a null key.
        const std::map<int, QVariant> chaves{
            {2, l.conta.vencimento}, {3, QVariant::fromValue(l.conta.valor.toDouble())}, {7, l.pagamento}};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = ItemGradeLista(textos[k], chaves.count(k) ? chaves.at(k) : QVariant());
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(cor);
            if (k == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(i, k, item);
        }
        // Sorting moves rows, so each row is tagged with its position in m_linhas; AlterarClick
        // and ExcluirClick get the record through that tag and not through the visible row number.
        MarcaIndiceLinha(Grid, i, i);
    }
    // The order is applied once the rows are filled and before the selection, so that row 0 is the
    // first one the user sees.
    ReaplicaOrdemGradeLista(Grid);
    if (!m_linhas.empty())
        Grid->selectRow(0);
    BitBtnAlterar->setEnabled(!m_linhas.empty());
    BitBtnExcluir->setEnabled(!m_linhas.empty());
}

void TFContasPagarFixa::AtualizaClick()
{
    BarraStatus->showMessage(QStringLiteral("Atualizando dados em exibição"));
    Pesquisa();
    BarraStatus->showMessage(QStringLiteral("Dados em exibição atualizados com sucesso."));
}

// The list is read again even when the editor was cancelled, as abreEditor reports no result.
void TFContasPagarFixa::IncluirClick()
{
    abreEditor(0);
    Pesquisa();
}

// Also runs on a double click, which bypasses the disabled button, so an empty list or a missing
// selection is checked here.
void TFContasPagarFixa::AlterarClick()
{
    const int r = IndiceLinhaAtual(Grid);
    if (r < 0 || r >= static_cast<int>(m_linhas.size()))
        return;
    abreEditor(m_linhas[static_cast<size_t>(r)].conta.id);
    Pesquisa();
}

// Asks first and deletes only on Yes, but searches again on either answer. Without a current row
// it returns before asking, which matters because the grid's keys can call it while the button is
// disabled.
void TFContasPagarFixa::ExcluirClick()
{
    const int r = IndiceLinhaAtual(Grid);
    if (r < 0 || r >= static_cast<int>(m_linhas.size()))
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão ?"),
                              QStringLiteral("Remoção de despesa fixa"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
        contas::ExcluiContaFixa(m_linhas[static_cast<size_t>(r)].conta.id);
    Pesquisa();
}

// The actions are matched by position: include, delete, refresh, one left empty, and moving the
// focus to the start of the period. A handled key returns true, so the grid doesn't process it as
// well.
bool TFContasPagarFixa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Grid && TeclaGradeLista(evento, {[this] { IncluirClick(); },
                                                   [this] { ExcluirClick(); },
                                                   [this] { AtualizaClick(); },
                                                   {},
                                                   [this] { EditDe->setFocus(); }}))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Has to run before either entry point is used. Both pass a null connection, so ConexaoPrincipal
// is looked up when the form opens and not at registration.
void InstalaFormulariosContasFixas()
{
    shared::RegistraFormulario(QStringLiteral("TFContasPagarFixa"), [](QWidget *dono) -> QWidget * {
        // Created on the heap and owned by dono, unlike the browse handler below, whose dialog
        // lives only until exec returns.
        return new TFContasPagarFixa(nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("mniDespesasFixasClick"), [](TFormBrowse &janela) {
        TFContasPagarFixa f(nullptr, &janela);
        f.exec();
        // Runs however the dialog was closed, because inclusions and deletions are already written
        // by then and Cancel or Esc would not undo them.
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
}

} // namespace tavil::backoffice
