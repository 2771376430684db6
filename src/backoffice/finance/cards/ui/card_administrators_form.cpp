/*
 * Runs the registration window for card administrators: a grid of records, and a panel that edits
 * the description, the customer standing for the administrator and two fee percents. Leaving the
 * customer edit with new text searches into cdsClientes; a single match is taken at once, several
 * open a results grid to choose from. Saving takes the customer from the current row of
 * cdsClientes, and only while the edit still shows that row's name, so the two have to be kept in
 * step. Records are written and deleted directly in the database, after which the list dataset
 * drops its pending changes and is read again.
 */
#include "backoffice/finance/cards/ui/card_administrators_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/cards/card_administrators.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/ui/control_helpers.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::dataset::DataSetState;

// Extends the base form's panel; LabelNome, KvDBEditDescricao, PanelFicha and BitBtnCancelarFicha
// must already have been created by the base constructor, since they are used right away.
TformCadAdministradorasCartao::TformCadAdministradorasCartao(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TFormPadraoCadastroGrid(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TformCadAdministradorasCartao"));
    setWindowTitle(QStringLiteral("Cadastro de Administradoras de Cartão"));
    resize(520, 260);
    // CarregaLista fills these fields by its query. The double click reads ID_CLIENTE and both
    // fees back by name, and the grid shows NOME.
    cdsCadastro.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("TAXA_CREDITO"), platform::ftBCD, 4);
    cdsCadastro.addField(QStringLiteral("TAXA_DEBITO"), platform::ftBCD, 4);
    cdsCadastro.addField(QStringLiteral("NOME"), platform::ftString, 60);
    LabelNome->setText(QStringLiteral("Descrição:"));
    KvDBEditDescricao->setMaxLength(45);

    auto *campos = new QWidget(PanelFicha);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto *grade = new QGridLayout(campos);
    grade->setContentsMargins(0, 0, 0, 0);
    auto *lblCliente = new QLabel(QStringLiteral("Cliente:"), campos);
    EditNomeCliente = new QLineEdit(campos);
    EditNomeCliente->setObjectName(QStringLiteral("EditNomeCliente"));
    EditNomeCliente->setMaxLength(60);
    lblCliente->setBuddy(EditNomeCliente);
    grade->addWidget(lblCliente, 0, 0);
    grade->addWidget(EditNomeCliente, 0, 1, 1, 4);

    // This dataset runs no query: createDataSet opens it empty in memory and mostraClientes
    // replaces its rows. The order of the fields is the order in which mostraClientes supplies the
    // values, so both must change together.
    cdsClientes.objectName = QStringLiteral("cdsClientes");
    cdsClientes.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    cdsClientes.addField(QStringLiteral("NOME"), platform::ftString, 60);
    cdsClientes.addField(QStringLiteral("CPF_CNPJ"), platform::ftString, 20);
    cdsClientes.createDataSet();
    dsClientes = new platform::dataset::DataSource(this);
    dsClientes->setObjectName(QStringLiteral("dsClientes"));
    dsClientes->setDataSet(&cdsClientes);
    DBGridClientes = new platform::ui::DBGrid(campos);
    DBGridClientes->setObjectName(QStringLiteral("DBGridClientes"));
    DBGridClientes->setDataSource(dsClientes);
    DBGridClientes->setColumns({{QStringLiteral("NOME"), QStringLiteral("Cliente"), 380}});
    DBGridClientes->setFixedHeight(110);
    // Stays hidden until a search finds more than one customer.
    DBGridClientes->hide();
    grade->addWidget(DBGridClientes, 1, 1, 1, 4);

    auto numerico = [campos](const char *nome) {
        auto *e = new platform::ui::TKvNumEdit(campos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setLength(11);
        e->setDecimals(2);
        e->setNumericValue(0);
        return e;
    };
    KvNedtTaxaCredito = numerico("KvNedtTaxaCredito");
    KvNedtTaxaDebito = numerico("KvNedtTaxaDebito");
    auto *lblCredito = new QLabel(QStringLiteral("Taxa crédito:"), campos);
    lblCredito->setBuddy(KvNedtTaxaCredito);
    auto *lblDebito = new QLabel(QStringLiteral("Taxa débito:"), campos);
    lblDebito->setBuddy(KvNedtTaxaDebito);
    grade->addWidget(lblCredito, 2, 0);
    grade->addWidget(KvNedtTaxaCredito, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("%"), campos), 2, 2);
    grade->addWidget(lblDebito, 3, 0);
    grade->addWidget(KvNedtTaxaDebito, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("%"), campos), 3, 2);
    grade->setColumnStretch(4, 1);
    // The cast is unchecked, so the base must give PanelFicha a QVBoxLayout. Index 2 puts the
    // whole block after the layout's first two items.
    static_cast<QVBoxLayout *>(PanelFicha->layout())->insertWidget(2, campos);
    // Each call links one pair, so they run in the order of the chain. The results grid has no
    // place in it because the search moves the focus there itself.
    setTabOrder(KvDBEditDescricao, EditNomeCliente);
    setTabOrder(EditNomeCliente, KvNedtTaxaCredito);
    setTabOrder(KvNedtTaxaCredito, KvNedtTaxaDebito);
    setTabOrder(KvNedtTaxaDebito, BitBtnCancelarFicha);

    // QLineEdit has no signal for gaining the focus, so entering and leaving are both caught in
    // eventFilter.
    EditNomeCliente->installEventFilter(this);
    DBGridClientes->onKeyDown = [this](QKeyEvent *e) { return DBGridClientesKeyDown(e); };
    connect(DBGridClientes, &QAbstractItemView::clicked, this, [this] { DBGridClientesCellClick(); });
}

TformCadAdministradorasCartao::~TformCadAdministradorasCartao() = default;

// The connection is not owned and must outlive the form. Without one, the main connection is
// looked up at each call, so it has to be set by the first database access rather than when the
// form is built.
platform::db::Connection &TformCadAdministradorasCartao::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// The focus changes are only observed: the answer is left to the base, so nothing is swallowed
// here.
bool TformCadAdministradorasCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditNomeCliente) {
        if (evento->type() == QEvent::FocusIn)
            EditNomeClienteEnter();
        else if (evento->type() == QEvent::FocusOut)
            EditNomeClienteExit();
    }
    return TFormPadraoCadastroGrid::eventFilter(objeto, evento);
}

// BitBtnExcluirClick hands both names to the shared delete, so they must be set before a record
// can be removed.
void TformCadAdministradorasCartao::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_CARTAO_ADMINISTRADORA");
    scampo_chave = QStringLiteral("ID_ADMINISTRADORA");
}

// The width and the two heights are assigned before the base's FormShow so that it already finds
// them. The list opens on its first record.
void TformCadAdministradorasCartao::FormShow()
{
    FWidth = width();
    FHeightVisualizacao = 260;
    FHeightEdicao = 444;
    TFormPadraoCadastroGrid::FormShow();
    CarregaLista(1);
    shared::FocaControle(BitBtnIncluir);
}

// Reads the list again and moves to record `linha`, counted from 1. A number out of range goes to
// the last record: with 5 records, both 0 and 6 land on 5. An empty list is left without a move.
void TformCadAdministradorasCartao::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(SqlListaAdministradoras());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                                {QStringLiteral("NOME"), QStringLiteral("Cliente"), 240}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
    HabilitaBotoesCadastro(true);
}

// Replaces the results and goes to the first row, so a single match is already current when the
// search picks it. An empty vector leaves no row, which saving takes as no customer chosen.
void TformCadAdministradorasCartao::mostraClientes(const std::vector<TClienteAdministradora> &clientes)
{
    std::vector<QVector<QVariant>> linhas;
    for (const TClienteAdministradora &c : clientes)
        linhas.push_back({c.id, c.nome, c.cpfCnpj});
    cdsClientes.loadRows(std::move(linhas));
    cdsClientes.first();
}

// Opens the current record for editing. Its customer becomes the only row of cdsClientes, so
// saving without touching the customer still finds the id and the document.
void TformCadAdministradorasCartao::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    DBGridClientes->hide();
    const auto &idCliente = cdsCadastro.fieldByName(QStringLiteral("ID_CLIENTE"));
    if (idCliente.isNull() || idCliente.asInteger() < 1) {
        mostraClientes({});
        EditNomeCliente->clear();
        return;
    }
    const TClienteAdministradora c = ClienteAdministradora(conexao(), int(idCliente.asInteger()));
    // A customer without a positive id counts as not found and leaves the results empty.
    mostraClientes(c.id > 0 ? std::vector<TClienteAdministradora>{c} : std::vector<TClienteAdministradora>{});
    EditNomeCliente->setText(c.nome);
    KvNedtTaxaCredito->setNumericValue(cdsCadastro.fieldByName(QStringLiteral("TAXA_CREDITO")).asFloat());
    KvNedtTaxaDebito->setNumericValue(cdsCadastro.fieldByName(QStringLiteral("TAXA_DEBITO")).asFloat());
}

void TformCadAdministradorasCartao::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    cdsCadastroCODIGO->setAsInteger(0);
    DBGridClientes->hide();
    // Drops the customer of the record opened before, which would otherwise remain the current
    // result of the new one.
    mostraClientes({});
    EditNomeCliente->clear();
}

// Keeps the text found on entry, so that EditNomeClienteExit can tell an edit from merely tabbing
// through.
void TformCadAdministradorasCartao::EditNomeClienteEnter()
{
    sOldNomeCliente = EditNomeCliente->text();
}

// Unchanged text runs no search, and neither does blank text, which is refused on saving instead.
void TformCadAdministradorasCartao::EditNomeClienteExit()
{
    const QString texto = EditNomeCliente->text();
    if (texto != sOldNomeCliente && !texto.trimmed().isEmpty())
        BuscaClienteAdministradora(texto);
}

// With no match the typed text stays and the results are empty. The grid is hidden first so that
// the choices of an earlier search don't remain on screen.
void TformCadAdministradorasCartao::BuscaClienteAdministradora(const QString &texto)
{
    DBGridClientes->hide();
    const auto clientes = BuscaClientesAdministradora(conexao(), texto);
    mostraClientes(clientes);
    if (clientes.size() == 1) {
        DBGridClientesCellClick();
    } else if (clientes.size() > 1) {
        DBGridClientes->show();
        shared::FocaControle(DBGridClientes);
    }
}

// Takes the current result. A mouse click, the Enter key and a search with a single match all end
// here.
void TformCadAdministradorasCartao::DBGridClientesCellClick()
{
    if (cdsClientes.isEmpty())
        return;
    EditNomeCliente->setText(cdsClientes.fieldByName(QStringLiteral("NOME")).asString());
    // The chosen name becomes the remembered text, so leaving the edit with it does not start
    // another search.
    sOldNomeCliente = EditNomeCliente->text();
    DBGridClientes->hide();
    shared::FocaControle(KvNedtTaxaCredito);
}

// Answers true for the keys it takes over. Ctrl+Delete is one of them although nothing is done
// with it, so the key removes no row here; Escape goes back to the edit and keeps the results
// loaded.
bool TformCadAdministradorasCartao::DBGridClientesKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier))
        return true;
    if (event->key() == Qt::Key_Escape) {
        DBGridClientes->hide();
        shared::FocaControle(EditNomeCliente);
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DBGridClientesCellClick();
        return true;
    }
    return false;
}

// Each refused check returns before the base's handler is called, so the panel keeps what was
// typed. Only an empty description is passed on to the base for its refusal.
void TformCadAdministradorasCartao::BitBtnOKFichaClick()
{
    // Read before the base's handler can change the dataset's state; the value is needed again
    // after the write to place the cursor.
    const bool inserindo = cdsCadastro.state() == DataSetState::Insert;
    const int id = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    const QString descricao = KvDBEditDescricao->text().trimmed();
    if (EditNomeCliente->text().trimmed().isEmpty()) {
        shared::MostraMensagem(MensagemAdministradoraSemCliente(), MessageKind::Warning);
        shared::FocaControle(EditNomeCliente);
        return;
    }
    // The id goes along so that the record being edited can be told from another with the same
    // description; a new record sends 0.
    if (!descricao.isEmpty() && AdministradoraDuplicada(conexao(), descricao, id)) {
        shared::MostraMensagem(MensagemAdministradoraDuplicada(), MessageKind::Information);
        return;
    }
    // the customer chosen: the current row of the results, when the field still shows its name
    int idCliente = 0;
    QString documento;
    if (!cdsClientes.isEmpty() &&
        cdsClientes.fieldByName(QStringLiteral("NOME")).asString() == EditNomeCliente->text()) {
        idCliente = int(cdsClientes.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        documento = cdsClientes.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
    }
    // When the edit no longer matches the current result the document is still empty here, so a
    // name that was typed but not resolved meets this same check.
    if (!DocumentoEhCnpj(documento)) {
        shared::MostraMensagem(MensagemAdministradoraClienteSemCnpj(), MessageKind::Warning);
        return;
    }
    const int linha = cdsCadastro.recNo();
    if (descricao.isEmpty()) {
        TFormPadraoCadastroGrid::BitBtnOKFichaClick(); // the base's refusal
        CarregaLista(linha);
        return;
    }
    // The values are gathered before the base's handler runs, so the write does not depend on what
    // the panel holds afterwards.
    TAdministradora a;
    a.id = id;
    a.descricao = descricao;
    a.idCliente = idCliente;
    a.taxaCredito = platform::Currency::fromDouble(KvNedtTaxaCredito->NumericValue());
    a.taxaDebito = platform::Currency::fromDouble(KvNedtTaxaDebito->NumericValue());
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    GravaAdministradora(conexao(), a); // a database error rises with the grid's pending state kept
    // GravaAdministradora has already written the record, so the dataset's own pending change is
    // discarded instead of applied.
    cdsCadastro.cancelUpdates();
    // For a new record 0 goes to the last row, and the search by description then finds it
    // wherever the list's order has put it.
    CarregaLista(inserindo ? 0 : linha);
    if (inserindo)
        cdsCadastro.locate(QStringLiteral("DESCRICAO"), descricao);
    BitBtnIncluir->setEnabled(true);
}

void TformCadAdministradorasCartao::BitBtnExcluirClick()
{
    if (cdsCadastro.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há cadastro para ser excluído."),
                               MessageKind::Information);
        return;
    }
    const int id = int(cdsCadastroCODIGO->asInteger());
    if (shared::CaixaMensagem(
            QStringLiteral("Excluir o cadastro: ") + cdsCadastroDESCRICAO->asString() + QStringLiteral("? "),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // Asked after the confirmation and before the delete; a true answer leaves the record in
    // place.
    if (AdministradoraTemLancamentos(id))
        return;
    if (!shared::ExcluiRegistro(stabela_principal, scampo_chave, QString::number(id), true))
        return; // the failure was reported; the grid stays as it was
    // The position survives the reload: after deleting record 5 of 5, CarregaLista(5) finds only 4
    // and stops on the new last one.
    const int linha = cdsCadastro.recNo();
    cdsCadastro.cancelUpdates();
    CarregaLista(linha);
}

} // namespace tavil::backoffice
