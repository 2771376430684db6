/*
 * Gives each small registration a form with a grid and an edit panel, on top of a common base
 * form. CarregaLista fills cdsCadastro from a TListasCadastrosSimples statement; including or
 * double-clicking a row opens the panel and fills the controls that are not tied to the dataset.
 * OK gathers the controls into a struct, validates it, runs the base's OK, writes through the
 * Grava functions and ends in Conclui, which reloads the grid. The dataset's Insert state decides
 * whether the key is 0, so key and row number are read before the base's OK can change that state.
 * InstalaCadastrosAuxiliares registers the forms by name so that other code can create them.
 */
#include "backoffice/registrations/lookups/ui/lookup_forms.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "backoffice/registrations/lookups/listas_cadastros_simples.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Adds a container for a form's own fields at position 2 of the edit panel. The panel's layout
// must already exist and be a QVBoxLayout, since the cast is not checked. Controls created with
// the panel as parent move into this container when they are added as rows; findChild still
// reaches them by object name.
QFormLayout *camposFicha(QWidget *ficha)
{
    auto *campos = new QWidget(ficha);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto *form = new QFormLayout(campos);
    form->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout *>(ficha->layout())->insertWidget(2, campos);
    return form;
}

// Reads the global pointer at each call instead of keeping a copy. It must be set before a form
// validates, saves or fills its panel.
platform::db::Connection &conexaoPrincipal()
{
    return *shared::ConexaoPrincipal;
}

} // namespace

// --- shared ---

void TCadastroGridSimples::FormShow()
{
    // The list is loaded before the base shows the form, with the first row selected.
    CarregaLista(1);
    TFormPadraoCadastroGrid::FormShow();
}

// Does the same as a double click on the row, so there is one way into editing; the difference is
// that an empty list gets a message here, while the double click ignores it.
void TCadastroGridSimples::BitBtnAlterarClick()
{
    if (cdsCadastro.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há cadastro para ser alterado."),
                               MessageKind::Information);
        return;
    }
    DBGridCadastroDblClick();
}

bool TCadastroGridSimples::Inserindo() const
{
    return cdsCadastro.state() == platform::dataset::DataSetState::Insert;
}

// Answers 0 during an insert, the value the Valida and Grava functions take as a new record;
// otherwise the key of the current row.
int TCadastroGridSimples::Codigo() const
{
    return Inserindo() ? 0 : int(cdsCadastroCODIGO->asInteger());
}

// Shows the failure and answers true when the caller has to stop. It does not look at pergunta, so
// a caller that may receive a question must deal with it first, as the categories form does.
bool TCadastroGridSimples::Recusa(const TFalhaRegistro &falha)
{
    if (!falha)
        return false;
    shared::MostraMensagem(falha.mensagem, MessageKind::Information);
    // The failure carries the control's object name, so names given in the constructors must match
    // those in the Valida functions. When no child has the name, the focus stays where it is.
    if (auto *w = findChild<QWidget *>(falha.controle))
        w->setFocus();
    return true;
}

// Ends an edit. The row has already been written by its own SQL, so whatever is pending in the
// dataset is cancelled and the list is read again from the database, placed on the given row.
void TCadastroGridSimples::Conclui(int linha)
{
    cdsCadastro.cancel();
    CarregaLista(linha);
    BitBtnIncluir->setEnabled(true);
}

// --- cost centres ---

TFormCadCentroCusto::TFormCadCentroCusto(QWidget *parent, platform::db::Connection *conexao)
    : TCadastroGridSimples(parent, conexao)
{
    setObjectName(QStringLiteral("TFormCadCentroCusto"));
    setWindowTitle(QStringLiteral("Cadastro de Centro de Custos"));
    // The dataset's fields must cover the aliases of the CentrosCusto statement. S_CODIGO is the
    // typed code; CODIGO is the numeric key.
    cdsCadastroDESCRICAO->setSize(100);
    cdsCadastro.addField(QStringLiteral("S_CODIGO"), platform::ftString, 8);
    cdsCadastro.addField(QStringLiteral("STATUS"), platform::ftString, 1);
    cdsCadastro.addField(QStringLiteral("S_STATUS"), platform::ftString, 10);
    QFormLayout *form = camposFicha(PanelFicha);
    edtCodigo = new QLineEdit(PanelFicha);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // The limit equals the 8 characters GravaCentroCusto keeps, so a typed code is not shortened
    // by the save.
    edtCodigo->setMaxLength(8);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), PanelFicha);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    // This table only displays the linked accounts and cannot be edited. Its row count also tells
    // OK whether the centre may be made inactive.
    DBGridPlanoContas = new QTableWidget(0, 2, PanelFicha);
    DBGridPlanoContas->setObjectName(QStringLiteral("DBGridPlanoContas"));
    DBGridPlanoContas->setHorizontalHeaderLabels(
        {QStringLiteral("Código da Conta"), QStringLiteral("Descrição")});
    DBGridPlanoContas->horizontalHeader()->setStretchLastSection(true);
    DBGridPlanoContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPlanoContas->setMaximumHeight(110);
    // The same label under a second name. Its caption, colon included, is passed to the validation
    // and appears in the message.
    LabelDescricao = LabelNome;
    LabelNome->setText(QStringLiteral("Descrição:"));
    form->addRow(QStringLiteral("Código CC:"), edtCodigo);
    form->addRow(QString(), chkAtivo);
    form->addRow(new QLabel(QStringLiteral("Vinculados ao plano de contas:"), PanelFicha));
    form->addRow(DBGridPlanoContas);
}

void TFormCadCentroCusto::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    // Table and key name are set after the base's FormCreate, so they replace anything it assigned
    // to them.
    stabela_principal = QStringLiteral("TB_CENTRO_CUSTOS");
    scampo_chave = QStringLiteral("ID_CC");
    FHeightEdicao = 480;
    // Cost centres are not deleted from this form; they are taken out of use by clearing "Ativo".
    BitBtnExcluir->hide();
}

void TFormCadCentroCusto::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TListasCadastrosSimples::CentrosCusto());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Id"), 40},
                                {QStringLiteral("S_CODIGO"), QStringLiteral("Código"), 70},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                                {QStringLiteral("S_STATUS"), QStringLiteral("Status"), 60}});
    // Rows count from 1, and a number outside the list means the last row. With 12 rows, 5 selects
    // row 5, while 0 or 13 selects row 12. An empty list has no row to select and is skipped.
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

void TFormCadCentroCusto::CarregaPlanoContasCentroCusto(int idCC)
{
    // The namespace is needed: the member function has the same name and would hide the free
    // function that runs the query.
    const auto contas = backoffice::CarregaPlanoContasCentroCusto(conexaoPrincipal(), idCC);
    DBGridPlanoContas->setRowCount(int(contas.size()));
    for (int i = 0; i < int(contas.size()); ++i) {
        // The table takes ownership of the items, and setting a new one deletes the item it
        // replaces, so nothing has to be freed between centres.
        DBGridPlanoContas->setItem(i, 0, new QTableWidgetItem(contas[size_t(i)].first));
        DBGridPlanoContas->setItem(i, 1, new QTableWidgetItem(contas[size_t(i)].second));
    }
}

void TFormCadCentroCusto::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    // An empty previous status keeps the check on linked accounts from applying to a new centre.
    // The code, check box and accounts are cleared by hand because they still show the last centre
    // opened.
    m_statusAnterior.clear();
    edtCodigo->clear();
    chkAtivo->setChecked(true);
    DBGridPlanoContas->setRowCount(0);
    edtCodigo->setFocus();
}

void TFormCadCentroCusto::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    // The stored status is kept apart from the check box, because OK needs both to notice a change
    // from active to inactive.
    m_statusAnterior = cdsCadastro.fieldByName(QStringLiteral("STATUS")).asString();
    edtCodigo->setText(cdsCadastro.fieldByName(QStringLiteral("S_CODIGO")).asString());
    chkAtivo->setChecked(m_statusAnterior == QLatin1String("A"));
    CarregaPlanoContasCentroCusto(Codigo());
}

void TFormCadCentroCusto::BitBtnOKFichaClick()
{
    // Codigo() must be read here, while the dataset still tells an insert from an edit.
    TCentroCusto cc{Codigo(), edtCodigo->text(), KvDBEditDescricao->text(),
                    chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I")};
    if (Recusa(ValidaCentroCusto(conexaoPrincipal(), cc, m_statusAnterior, DBGridPlanoContas->rowCount() > 0,
                                 LabelDescricao->text())))
        return;
    // A new row aims past the end of the list. The list is ordered by ID_CC, so a newly generated
    // highest key comes last, and CarregaLista turns a number that is too large into the last row.
    // An edited row keeps its place.
    const int linha = Inserindo() ? cdsCadastro.recordCount() + 1 : cdsCadastro.recNo();
    cdsCadastroDESCRICAO->setAsString(cc.descricao);
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    // The base's OK deals with the panel and the dataset; this call is what writes the code and
    // the status to the table.
    GravaCentroCusto(conexaoPrincipal(), cc);
    Conclui(linha);
}

// --- customer categories ---

TFormCadCategoriaCliente::TFormCadCategoriaCliente(QWidget *parent, platform::db::Connection *conexao)
    : TCadastroGridSimples(parent, conexao)
{
    setObjectName(QStringLiteral("TFormCadCategoriaCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Categorias de Cliente"));
    cdsCadastro.addField(QStringLiteral("ID_TAB_PRECO"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("TABELA"), platform::ftString, 120);
    LabelNome->setText(QStringLiteral("Descrição:"));
    QFormLayout *form = camposFicha(PanelFicha);
    dblTabelaPreco = new QComboBox(PanelFicha);
    dblTabelaPreco->setObjectName(QStringLiteral("dblTabelaPreco"));
    form->addRow(QStringLiteral("Tabela de Preço:"), dblTabelaPreco);
}

void TFormCadCategoriaCliente::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_CLI_TIPO_SIS");
    scampo_chave = QStringLiteral("ID_TIPO");
    FHeightEdicao = 330;
}

void TFormCadCategoriaCliente::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TListasCadastrosSimples::CategoriasCliente());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                                {QStringLiteral("TABELA"), QStringLiteral("Tabela de Preço"), 160}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

// Fills the price table combo box for the current category. It has to run after the base has
// opened the panel, since both the linked table and the key depend on whether the dataset is
// inserting.
void TFormCadCategoriaCliente::AjustaFichaCategoria()
{
    const int tabela =
        Inserindo() ? 0 : int(cdsCadastro.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger());
    dblTabelaPreco->clear();
    for (const TTabelaPrecoItem &t : TabelasPrecoCategoria(conexaoPrincipal(), tabela))
        dblTabelaPreco->addItem(t.descricao, t.id);
    // A table that is not in the list gives -1 from findData, which becomes index 0, the empty
    // choice. For a new category the search for 0 finds that same entry.
    dblTabelaPreco->setCurrentIndex(qMax(0, dblTabelaPreco->findData(tabela)));
    // Matches GravaCategoria, which does not write the description of categories 10 and 11.
    // Setting it at each opening also makes the field editable again after one of those was shown.
    KvDBEditDescricao->setReadOnly(CategoriaDoSistema(Codigo()));
}

void TFormCadCategoriaCliente::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    AjustaFichaCategoria();
}

void TFormCadCategoriaCliente::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    AjustaFichaCategoria();
}

void TFormCadCategoriaCliente::BitBtnOKFichaClick()
{
    // The combo box stores the table id as item data, so the empty choice yields 0, meaning no
    // table.
    TCategoriaCliente c{Codigo(), KvDBEditDescricao->text(), dblTabelaPreco->currentData().toInt()};
    const TFalhaRegistro falha = ValidaCategoria(conexaoPrincipal(), c, LabelNome->text());
    // The question must be handled before Recusa, which would show it as a plain refusal. "No" is
    // the default button; any answer but "Yes" returns to the combo box with the panel still open,
    // and "Yes" continues with the save.
    if (falha.pergunta) {
        if (shared::CaixaMensagem(falha.mensagem, QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes) {
            dblTabelaPreco->setFocus();
            return;
        }
    } else if (Recusa(falha)) {
        return;
    }
    const int linha = Inserindo() ? cdsCadastro.recordCount() + 1 : cdsCadastro.recNo();
    cdsCadastroDESCRICAO->setAsString(c.descricao.isEmpty() ? QStringLiteral("-") : c.descricao);
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    GravaCategoria(conexaoPrincipal(), c);
    // Called only when the category carries a price table, and after GravaCategoria has committed
    // it.
    if (c.idTabPreco > 0)
        shared::TPesqTabelaPrecos::Aviso_AtivarParametro(conexaoPrincipal());
    Conclui(linha);
}

void TFormCadCategoriaCliente::BitBtnExcluirClick()
{
    if (!cdsCadastro.isEmpty()) {
        // The refusal is looked up before the user is asked to confirm, so nobody confirms a
        // deletion that cannot happen. This handler calls the confirmation and the deletion
        // separately, which lets its own check come first.
        const QString recusa =
            RecusaExclusaoCategoria(conexaoPrincipal(), int(cdsCadastroCODIGO->asInteger()));
        if (!recusa.isEmpty()) {
            shared::MostraMensagem(recusa, MessageKind::Warning);
            return;
        }
    }
    if (!ConfirmaExclusao())
        return;
    ExcluiCadastro();
}

// --- agreements ---

namespace {
// The agreements report that "Imprimir" opens.
constexpr const char *kRelatorioConvenios = "TformRelConveniosFast";
} // namespace

TFormCadConvenios::TFormCadConvenios(QWidget *parent, platform::db::Connection *conexao)
    : TCadastroGridSimples(parent, conexao)
{
    setObjectName(QStringLiteral("TFormCadConvenios"));
    setWindowTitle(QStringLiteral("Cadastro de Convênios"));
    cdsCadastro.addField(QStringLiteral("DESCONTO"), platform::ftBCD);
    QFormLayout *form = camposFicha(PanelFicha);
    edtDesconto = new QLineEdit(PanelFicha);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    // Accepts up to two decimals between 0 and 100, without exponents and with the Brazilian
    // decimal comma, as in 12,50.
    auto *v = new QDoubleValidator(0, 100, 2, edtDesconto);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edtDesconto->setValidator(v);
    form->addRow(QStringLiteral("% Desc.:"), edtDesconto);
    BitBtnImprimir = new QPushButton(QStringLiteral("Imprimir"), PanelBotoes);
    BitBtnImprimir->setObjectName(QStringLiteral("BitBtnImprimir"));
    // The button goes first in the bar when the panel has a box layout; with another kind of
    // layout it remains a child of the panel but is not placed by it.
    if (auto *barra = qobject_cast<QBoxLayout *>(PanelBotoes->layout()))
        barra->insertWidget(0, BitBtnImprimir);
    PMImprimir = new QMenu(this);
    PMImprimir->setObjectName(QStringLiteral("PMImprimir"));
    RelatorioConvenio = PMImprimir->addAction(QStringLiteral("Relatório do Convênio"));
    RelatorioTodosConvenios = PMImprimir->addAction(QStringLiteral("Relatório de Todos os Convênios"));
    ImprimirRelacaoConvenios = PMImprimir->addAction(QStringLiteral("Imprimir Relação dos Convênios"));
    // The agreements report belongs to the reports subsystem: its items work once it is installed.
    const bool relatorio = shared::FormularioInstalado(QLatin1String(kRelatorioConvenios));
    // The two items that open the report are disabled when its form is not registered at this
    // moment, so it must be registered before this form is created. The third item stays enabled
    // because it exports the grid and does not use that form.
    for (QAction *a : {RelatorioConvenio, RelatorioTodosConvenios}) {
        a->setEnabled(relatorio);
        if (!relatorio)
            a->setToolTip(shared::kTextoNaoDisponivel);
    }
    // The report receives a piece of a condition on the key: " = 5" for the agreement with key 5,
    // against "> 0" from the item that covers all of them.
    connect(RelatorioConvenio, &QAction::triggered, this, [this] {
        if (!cdsCadastro.isEmpty())
            AbreRelatorioConvenios(QStringLiteral(" = ") + QString::number(cdsCadastroCODIGO->asInteger()));
    });
    connect(RelatorioTodosConvenios, &QAction::triggered, this,
            [this] { AbreRelatorioConvenios(QStringLiteral("> 0")); });
    connect(ImprimirRelacaoConvenios, &QAction::triggered, this,
            &TFormCadConvenios::ImprimirRelacaoConveniosClick);
    // The caption is refreshed just before the menu opens, so it names the row selected now.
    connect(BitBtnImprimir, &QPushButton::clicked, this, [this] {
        PMImprimirPopup();
        PMImprimir->popup(QCursor::pos());
    });
}

void TFormCadConvenios::PMImprimirPopup()
{
    RelatorioConvenio->setText(QStringLiteral("Relatório do Convênio ") +
                               (cdsCadastro.isEmpty() ? QString() : cdsCadastroDESCRICAO->asString()));
}

void TFormCadConvenios::AbreRelatorioConvenios(const QString &condicao)
{
    // The pointer owns the report form until its kind is known. A dialog runs to its end in exec()
    // and is deleted on return; any other widget is released first and stays open after this
    // function ends, owned by its parent.
    std::unique_ptr<QWidget> relatorio(shared::CriaFormulario(QLatin1String(kRelatorioConvenios), this));
    if (!relatorio)
        return;
    // The condition travels as a property looked up by name, since the concrete class is not known
    // here. It has to be set before the form is shown.
    relatorio->setProperty("sIDConvenio", condicao);
    if (auto *d = qobject_cast<QDialog *>(relatorio.get()))
        d->exec();
    else
        relatorio.release()->show();
}

void TFormCadConvenios::ImprimirRelacaoConveniosClick()
{
    if (cdsCadastro.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."),
            MessageKind::Information);
        return;
    }
    // The grid is exported as it stands to an HTML page, which is then opened. An empty name means
    // there is no page to open.
    const QString pagina =
        shared::ExportaGridHTML(conexaoPrincipal(), DBGridCadastro, QStringLiteral("Listagem de Convênios"));
    if (!pagina.isEmpty())
        shared::AbreArquivo(pagina);
}

void TFormCadConvenios::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_CLI_CONVENIO");
    scampo_chave = QStringLiteral("ID_CONVENIO");
    FHeightEdicao = 300;
}

void TFormCadConvenios::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(TListasCadastrosSimples::Convenios());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                                {QStringLiteral("DESCONTO"), QStringLiteral("% Desc."), 70}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

void TFormCadConvenios::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    edtDesconto->clear();
}

void TFormCadConvenios::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    // The discount is shown with two decimals, the same precision the validator allows and the
    // save keeps: 7.5 appears with its second decimal filled in.
    edtDesconto->setText(platform::FormatFloat(
        QStringLiteral("0.00"), cdsCadastro.fieldByName(QStringLiteral("DESCONTO")).asCurrency()));
}

void TFormCadConvenios::BitBtnOKFichaClick()
{
    // Empty or unreadable text becomes a default Currency instead of stopping the save, so the
    // discount may be left blank.
    TConvenio c{Codigo(), KvDBEditDescricao->text(),
                platform::StrToCurrDef(edtDesconto->text().trimmed(), platform::Currency())};
    if (Recusa(ValidaConvenio(conexaoPrincipal(), c)))
        return;
    cdsCadastroDESCRICAO->setAsString(c.descricao);
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    GravaConvenio(conexaoPrincipal(), c);
    Conclui(cdsCadastro.recNo());
}

void TFormCadConvenios::BitBtnExcluirClick()
{
    // Agreements used by customers are not deleted: when the check on TB_CLIENTE.ID_CONVENIO
    // answers true, the handler stops before the base's confirmation and deletion.
    if (!cdsCadastro.isEmpty() &&
        shared::TemLancamentos(QStringLiteral("TB_CLIENTE"), QStringLiteral("Cliente"),
                               QStringLiteral("ID_CONVENIO"), QString::number(cdsCadastroCODIGO->asInteger()),
                               true))
        return;
    TFormPadraoCadastroGrid::BitBtnExcluirClick();
}

// --- sectors, job titles, discount descriptions ---

TFormCadRegistroSimples::TFormCadRegistroSimples(const TRegistroSimples &registro, const QString &titulo,
                                                 const QString &classe, QWidget *parent,
                                                 platform::db::Connection *conexao)
    : TCadastroGridSimples(parent, conexao), m_registro(registro)
{
    setObjectName(classe);
    setWindowTitle(titulo);
}

void TFormCadRegistroSimples::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QString::fromLatin1(m_registro.tabela);
    scampo_chave = QString::fromLatin1(m_registro.chave);
}

void TFormCadRegistroSimples::CarregaLista(int linha)
{
    cdsCadastro.close();
    // The key goes first and the table second, the order of the statement's placeholders.
    cdsCadastro.setCommandText(TListasCadastrosSimples::RegistroSimples(
        QString::fromLatin1(m_registro.chave), QString::fromLatin1(m_registro.tabela)));
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

void TFormCadRegistroSimples::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    // The pending row gets key 0, the same value GravaRegistroSimples inserts. The base call must
    // come first, so that the row exists.
    cdsCadastroCODIGO->setAsInteger(0);
}

// Has three outcomes: a blank description is left to the base's refusal, a duplicate cancels the
// edit, and anything else is saved. Key and row number are read before any base call that could
// change the dataset.
void TFormCadRegistroSimples::BitBtnOKFichaClick()
{
    const int chave = Codigo();
    const QString descricao = KvDBEditDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        TFormPadraoCadastroGrid::BitBtnOKFichaClick(); // the base's refusal
        CarregaLista(cdsCadastro.recNo());
        return;
    }
    const int linha = cdsCadastro.recNo();
    // Unlike the other forms, where a refusal keeps the panel open for correction, a duplicate
    // here closes it and discards the typed text.
    if (DescricaoDuplicada(conexaoPrincipal(), m_registro, descricao, chave)) {
        shared::MostraMensagem(QString::fromUtf8(m_registro.duplicado), MessageKind::Information);
        TFormPadraoCadastroGrid::BitBtnCancelarFichaClick();
        Conclui(linha);
        return;
    }
    cdsCadastroDESCRICAO->setAsString(descricao);
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    // Discount descriptions report both success and failure in a message, and a failed save still
    // goes on to Conclui. For sectors and job titles a successful save is silent and the exception
    // is passed on unchanged, so the list is not reloaded.
    try {
        GravaRegistroSimples(conexaoPrincipal(), m_registro, chave, descricao);
        if (&m_registro == &RegistroDescricoesDesconto())
            shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    } catch (const std::exception &) {
        if (&m_registro != &RegistroDescricoesDesconto())
            throw;
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
    }
    Conclui(linha);
}

// The order is confirmation, use, deletion: the user confirms first and may then be told that
// employees still refer to the record.
void TFormCadRegistroSimples::BitBtnExcluirClick()
{
    if (cdsCadastro.isEmpty())
        return;
    const QString descricao = cdsCadastroDESCRICAO->asString();
    // The descriptor's text takes the description in place of %1: "Vendas" under sectors gives
    // "Excluir o cadastro: Vendas? ". The text holds accented characters in other fields too, so
    // the descriptor's messages are read as UTF-8.
    if (shared::CaixaMensagem(QString::fromUtf8(m_registro.confirmacao).arg(descricao),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    const int chave = int(cdsCadastroCODIGO->asInteger());
    if (RegistroEmUso(conexaoPrincipal(), m_registro, chave)) {
        shared::MostraMensagem(QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ") +
                                   QString::fromUtf8(m_registro.nomeUso) + QLatin1Char('.'),
                               MessageKind::Warning);
        return;
    }
    ExcluiRegistroSimples(conexaoPrincipal(), m_registro, chave);
    // The deletion bypassed the dataset, which still holds the old row number. After deleting the
    // last of five rows, 5 exceeds the four that remain and row 4 is selected.
    CarregaLista(cdsCadastro.recNo());
}

TFormCadSetores::TFormCadSetores(QWidget *parent, platform::db::Connection *conexao)
    : TFormCadRegistroSimples(RegistroSetores(), QStringLiteral("Cadastro de Setores"),
                              QStringLiteral("TFormCadSetores"), parent, conexao)
{
}

TFormCadCargos::TFormCadCargos(QWidget *parent, platform::db::Connection *conexao)
    : TFormCadRegistroSimples(RegistroCargos(), QStringLiteral("Cadastro de Cargos"),
                              QStringLiteral("TFormCadCargos"), parent, conexao)
{
}

// This descriptor is the one BitBtnOKFichaClick compares against, so this form alone gets the
// messages after a save.
TFormCadDescrDescontos::TFormCadDescrDescontos(QWidget *parent, platform::db::Connection *conexao)
    : TFormCadRegistroSimples(RegistroDescricoesDesconto(), QStringLiteral("Descrição de Descontos"),
                              QStringLiteral("TFormCadDescrDescontos"), parent, conexao)
{
}

// Must run before the forms are requested by name. Each entry only stores a function that builds
// the form for a given owner, so no form is created here. The names equal the object names set in
// the constructors.
void InstalaCadastrosAuxiliares()
{
    shared::RegistraFormulario(QStringLiteral("TFormCadCentroCusto"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadCentroCusto(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadCategoriaCliente"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadCategoriaCliente(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadConvenios"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadConvenios(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadSetores"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadSetores(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadCargos"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadCargos(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCadDescrDescontos"),
                               [](QWidget *dono) -> QWidget * { return new TFormCadDescrDescontos(dono); });
}

} // namespace tavil::backoffice
