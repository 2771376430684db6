/*
 * Shows the registration lists for tax rates, natures of operation and tax indicators, plus a
 * small dialog that picks one indicator. The rate form is a master list over three detail tabs,
 * filtered by the ID_CTI of the current row; the nature form derives from it and brings its own
 * list, so the tabs follow the rate of the current nature. Editing happens in modal dialogs: a
 * handler reads the key of the current row, runs the dialog, opens the list again and, for a
 * change, returns to that key. TConsultasTributos supplies the queries.
 */
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "backoffice/registrations/tax/consultas_tributos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/tax/indicador_tributacao.h"
#include "backoffice/registrations/tax/natureza_operacao.h"
#include "backoffice/registrations/tax/taxa_uf.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/uma_taxa.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Dereferences the shared pointer at each call instead of keeping a reference, so ConexaoPrincipal
// must already point to a connection when a form here is shown or one of its buttons is used.
platform::db::Connection &Conexao()
{
    return *shared::ConexaoPrincipal;
}

// The button belongs to pai; the layout just places it, so buttons appear from left to right in
// the order of the calls. The caption is read as UTF-8 because it may carry accents, while the
// object name is plain Latin-1.
QPushButton *Botao(QWidget *pai, QHBoxLayout *layout, const char *nome, const char *texto)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(b);
    return b;
}

// The columns of a list: field and title.
QVector<platform::dataset::GridColumn>
Colunas(std::initializer_list<std::pair<const char *, const char *>> lista, int largura = 80)
{
    // Columns keep the order of the list passed in, and callers rely on that when they widen one
    // by its index afterwards. They all start with the same width.
    QVector<platform::dataset::GridColumn> colunas;
    for (const auto &[campo, titulo] : lista) {
        platform::dataset::GridColumn c;
        c.fieldName = QString::fromLatin1(campo);
        c.title = QString::fromUtf8(titulo);
        c.width = largura;
        colunas << c;
    }
    return colunas;
}

// Returns field names, not grid columns: prefix and state abbreviation are joined, so "BC_UF_" and
// "SP" give "BC_UF_SP". The result goes to formata, which sets the number format of those fields.
QStringList ColunasEstados(const QString &prefixo)
{
    QStringList campos;
    for (const auto &uf : EstadosBrasileiros())
        campos << prefixo + uf;
    return campos;
}

// One narrow column per state, titled with the bare abbreviation while the field keeps its prefix:
// "UF_" and "SP" give field "UF_SP" under the title "SP". The prefix must match the field names of
// the query behind the grid.
QVector<platform::dataset::GridColumn> ColunasPorEstado(const QString &prefixo)
{
    QVector<platform::dataset::GridColumn> colunas;
    for (const auto &uf : EstadosBrasileiros()) {
        platform::dataset::GridColumn c;
        c.fieldName = prefixo + uf;
        c.title = uf;
        c.width = 52;
        colunas << c;
    }
    return colunas;
}

} // namespace

// --- rates ---------------------------------------------------------------------------------------------

TFormCadTaxas::TFormCadTaxas(QWidget *parent)
    : QDialog(parent), cdsLista(this, QStringLiteral("DBGridListaTaxas")),
      qryBC(this, QStringLiteral("dbgBC")), qryBCST(this, QStringLiteral("dbgBCST")),
      qryCst(this, QStringLiteral("dbgCst"))
{
    setWindowTitle(QStringLiteral("Cadastro de Taxas"));
    m_layout = new QVBoxLayout(this);
    // The stretch factors, 3 here and 1 for the tabs below, share out spare height three to one in
    // favour of the list.
    m_layout->addWidget(cdsLista.grade, 3);
    pcDetalhes = new QTabWidget(this);
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    pcDetalhes->addTab(qryBC.grade, QStringLiteral("Base De Cálculo"));
    pcDetalhes->addTab(qryBCST.grade, QStringLiteral("Base de Cálculo ST"));
    tsCst = qryCst.grade;
    // This must stay the third tab: FormShow hides the CST tab by its index, 2.
    pcDetalhes->addTab(tsCst, QStringLiteral("CST"));
    m_layout->addWidget(pcDetalhes, 1);
    auto *botoes = new QHBoxLayout;
    btnExcluir = Botao(this, botoes, "btnExcluir", "&Excluir");
    btnAlterar = Botao(this, botoes, "btnAlterar", "&Alterar");
    btnNovo = Botao(this, botoes, "btnNovo", "&Novo");
    btnImprimir = Botao(this, botoes, "btnImprimir", "Im&primir");
    botoes->addStretch();
    m_layout->addLayout(botoes);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(cdsLista.grade, &platform::ui::DBGrid::dblClick, this, [this] { btnAlterarClick(); });
    // This link ties the tabs to the list: a data change in the list filters the three detail
    // lists again by the rate that is then current.
    connect(cdsLista.fonte, &platform::dataset::DataSource::dataChanged, this,
            [this] { FiltraBaseDeCalculo(); });
    cdsLista.grade->onDrawColumnCell = [this](platform::ui::GridCell &c) { DesenhaCelula(c); };
    qryCst.grade->onCellEdited = [this](int coluna, const QString &texto) {
        return dbgCstCellEdited(coluna, texto);
    };
    // Answers true for Delete, for Control and for Down on the last record, for example record 12
    // of 12; with Down on record 11 of 12, or with another key, it answers false.
    cdsLista.grade->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Control)
            return true;
        return e->key() == Qt::Key_Down && cdsLista.dados.recNo() == cdsLista.dados.recordCount();
    };
    resize(900, 500);
}

TFormCadTaxas::~TFormCadTaxas()
{
    // The lists go one by one: the rate list must not filter detail lists already gone.
    disconnect(cdsLista.fonte, nullptr, this, nullptr);
}

void TFormCadTaxas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A form can be shown more than once, but the flag lets FormShow run just the first time, so
    // hiding and showing it again keeps the lists as they were.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Activation places the form again each time its window becomes active. The event still goes on to
// QDialog, which needs it for its own handling.
bool TFormCadTaxas::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TFormCadTaxas::FormShow()
{
    // Read before the lists open, because DesenhaCelula compares the state columns with it while
    // the grid is painted.
    sEstado = TConsultasTributos(Conexao()).UfEmpresa();
    carregaBaseDeCalculo();
    AbreLista();
    // The tab is hidden, not removed, so the indexes of the tabs stay the same. Its list has been
    // opened by then and goes on being filtered with the others.
    if (!TaxaControlaCSTPorUF(Conexao()))
        pcDetalhes->setTabVisible(2, false);
    // Runs once both the rate list and the detail lists are open: it needs the current rate from
    // the first and skips a detail list that is not active.
    FiltraBaseDeCalculo();
    // the keyboard starts on the list, or on "Novo" when there is nothing to change or delete
    if (cdsLista.dados.isEmpty())
        btnNovo->setFocus(Qt::OtherFocusReason);
    else
        cdsLista.grade->setFocus(Qt::OtherFocusReason);
}

void TFormCadTaxas::AbreLista()
{
    cdsLista.abre(TConsultasTributos::TaxasUF());
    QStringList decimais = ColunasEstados(QStringLiteral("UF_"));
    // The per-state rates and the bases share two decimals; POR_DIF is formatted apart below
    // because it shows four.
    decimais << QStringLiteral("BASE_ICMS") << QStringLiteral("BASE_ICMSFE") << QStringLiteral("BASE_ICMS_ST")
             << QStringLiteral("ISS") << QStringLiteral("BASE_ISS");
    cdsLista.formata(decimais, QStringLiteral(",0.00"));
    cdsLista.formata({QStringLiteral("POR_DIF")}, QStringLiteral(",0.0000"));
    auto colunas = Colunas({{"ID_CTI", "Taxa"},
                            {"DESCRICAO", "Descrição"},
                            {"ISS", "ISS"},
                            {"BASE_ISS", "Base ISS"},
                            {"BASE_ICMS", "Base ICMS"},
                            {"BASE_ICMSFE", "Base ICMS F.E."},
                            {"BASE_ICMS_ST", "Base ICMS-ST"}});
    // Index 1 is DESCRICAO in the list above; a column put in front of it would shift the wide
    // one.
    colunas[1].width = 240;
    colunas += ColunasPorEstado(QStringLiteral("UF_"));
    colunas += Colunas({{"POR_DIF", "Diferimento"}});
    cdsLista.grade->setColumns(colunas);
}

void TFormCadTaxas::FormActivate()
{
    const QRect area = shared::AreaAcopladaAbaixoJanelaPrincipal();
    // A null area means there is no place to dock to, and the form then keeps its present size and
    // position.
    if (!area.isNull())
        setGeometry(area);
}

// Opens the three detail lists for the rates as a whole, without choosing one; picking the rows of
// the current rate is left to FiltraBaseDeCalculo, which callers run afterwards. Formats and
// columns are set again on each load.
void TFormCadTaxas::carregaBaseDeCalculo()
{
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor, or the
    // wait cursor would stay on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qryBC.abre(TConsultasTributos::BasesUF());
    qryBCST.abre(TConsultasTributos::BasesSTUF());
    qryCst.abre(TConsultasTributos::CSTsUF());
    QApplication::restoreOverrideCursor();
    qryBC.formata(ColunasEstados(QStringLiteral("BC_UF_")), QStringLiteral(",0.00"));
    qryBCST.formata(ColunasEstados(QStringLiteral("BC_ST_UF_")), QStringLiteral(",0.00"));
    qryBC.grade->setColumns(ColunasPorEstado(QStringLiteral("BC_UF_")));
    qryBCST.grade->setColumns(ColunasPorEstado(QStringLiteral("BC_ST_UF_")));
    // the CSTs per state are typed here too
    auto colunasCst = ColunasPorEstado(QStringLiteral("CST_"));
    for (auto &c : colunasCst)
        c.editable = true;
    qryCst.grade->setColumns(colunasCst);
}

// Saves one CST typed into the grid. The state comes from the edited column and the rate from the
// current row of the CST list, not from the rate list above it. True is returned on each path,
// also when nothing could be saved.
bool TFormCadTaxas::dbgCstCellEdited(int coluna, const QString &texto)
{
    const platform::dataset::Field *campo = qryCst.grade->columnField(coluna);
    if (!campo || !qryCst.dados.active() || qryCst.dados.isEmpty())
        return true;
    // Drops the four characters of "CST_", so the field "CST_SP" gives "SP". A different prefix in
    // carregaBaseDeCalculo would need a different offset here.
    const QString uf = campo->fieldName().mid(4);
    const QString idCti = qryCst.dados.fieldByName(QStringLiteral("ID_CTI")).asString();
    // The text is stored without outer blanks, and an emptied cell is passed on as an empty
    // string. On failure the user is warned and the lists are not read again.
    if (!GravaCSTPorUF(Conexao(), idCti, uf, texto.trimmed())) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return true;
    }
    // the lists are read again once the cell has closed
    QMetaObject::invokeMethod(
        this,
        [this] {
            carregaBaseDeCalculo();
            FiltraBaseDeCalculo();
        },
        Qt::QueuedConnection);
    return true;
}

// The key that links the list to the tabs. An empty string stands for no current rate, and the
// callers that change or delete test for it.
QString TFormCadTaxas::CodigoTaxaAtual() const
{
    if (!cdsLista.dados.active() || cdsLista.dados.isEmpty())
        return QString();
    return cdsLista.dados.fieldByName(QStringLiteral("ID_CTI")).asString();
}

void TFormCadTaxas::FiltraBaseDeCalculo()
{
    const QString codigo = CodigoTaxaAtual();
    // Pointers are used so that the filter is set on the form's own lists.
    for (auto *lista : {&qryBC, &qryBCST, &qryCst}) {
        if (!lista->dados.active())
            continue;
        // The code is captured by value because the filter goes on being used after this method
        // has returned. If the code is "12", only rows whose ID_CTI reads "12" pass, compared as
        // text.
        lista->dados.setFilter([codigo](const platform::dataset::RecordView &r) {
            return r.value(QStringLiteral("ID_CTI")).toString() == codigo;
        });
        lista->dados.setFiltered(true);
    }
}

// Makes the column of the company's state stand out: with sEstado "SP", the cells of UF_SP get red
// text on pale green, or on pale blue when selected in a focused grid. An empty sEstado leaves the
// cells as they are.
void TFormCadTaxas::DesenhaCelula(platform::ui::GridCell &celula)
{
    const auto *campo = cdsLista.grade->columnField(celula.column);
    if (campo && !sEstado.isEmpty() && campo->fieldName() == QStringLiteral("UF_") + sEstado) {
        celula.fontColor = Qt::red;
        celula.brush =
            celula.selected && celula.gridFocused ? QColor(0x99, 0xB4, 0xD1) : QColor(0xC0, 0xDC, 0xC0);
    }
}

void TFormCadTaxas::btnNovoClick()
{
    TFormUmaTaxa dialogo(this);
    dialogo.exec();
    // Taken from the dialog's own rate object, whatever way the dialog was closed. If it is empty
    // there is no rate to go to, and the reopened list stays where it opened.
    const QString codigo = dialogo.taxa.idCti;
    AbreLista();
    // The dialog may have changed the bases and CSTs of a rate as well, so the detail lists are
    // read again and not just the rate list.
    carregaBaseDeCalculo();
    if (!codigo.isEmpty())
        cdsLista.dados.locate(QStringLiteral("ID_CTI"), codigo);
    FiltraBaseDeCalculo();
}

void TFormCadTaxas::btnAlterarClick()
{
    // Kept in a local before the dialog runs, because AbreLista replaces the rows and the current
    // record can no longer tell which rate was edited.
    const QString codigo = CodigoTaxaAtual();
    if (codigo.isEmpty())
        return;
    TFormUmaTaxa dialogo(this);
    dialogo.sid_cti = codigo;
    dialogo.exec();
    AbreLista();
    carregaBaseDeCalculo();
    cdsLista.dados.locate(QStringLiteral("ID_CTI"), codigo);
    FiltraBaseDeCalculo();
}

void TFormCadTaxas::btnExcluirClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Excluir esta taxa ?"), QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    const QString codigo = CodigoTaxaAtual();
    // Without a current rate, or when ExcluiTaxa returns false, the lists are left as they are;
    // they are read again just after a deletion that succeeded.
    if (codigo.isEmpty() || !ExcluiTaxa(Conexao(), codigo))
        return;
    AbreLista();
    carregaBaseDeCalculo();
    FiltraBaseDeCalculo();
}

void TFormCadTaxas::btnImprimirClick()
{
    // The export covers the rate list, not the tabs. An empty result means there is no page, and
    // nothing is opened.
    const QString pagina = shared::ExportaGridHTML(Conexao(), cdsLista.grade, TituloImpressao());
    if (!pagina.isEmpty())
        shared::AbreArquivo(pagina);
}

// --- natures -------------------------------------------------------------------------------------------

TFormCadNaturezas::TFormCadNaturezas(QWidget *parent) : TFormCadTaxas(parent)
{
    // The base constructor has already built the grid, tabs, buttons and connections, so just the
    // texts differ here. The new print caption has no ampersand and therefore loses the Alt+P
    // shortcut.
    setWindowTitle(QStringLiteral("Cadastro de Naturezas de Operação"));
    btnImprimir->setText(QStringLiteral("Imprimir"));
}

// Fills the inherited list with natures instead of rates. Besides the columns shown, the query
// must deliver ID_NATOPE, which the handlers below use as the key, and ID_CTI, which drives the
// tabs.
void TFormCadNaturezas::AbreLista()
{
    cdsLista.abre(TConsultasTributos::Naturezas());
    cdsLista.formata({QStringLiteral("BASE_COMISSAO")}, QStringLiteral(",0.00"));
    auto colunas = Colunas({{"DESCRICAO", "Descrição"},
                            {"RET_PIS_COF_CSLL", "Ret. PIS/Cofins/CSLL"},
                            {"RET_INSS", "Ret. INSS"},
                            {"RET_IRRF", "Ret. IRRF"},
                            {"CFOP", "CFOP"},
                            {"STATUS", "Status"},
                            {"GFR", "GF"},
                            {"ID_CTI", "Taxa CTI"},
                            {"PIS_COFINS", "PIS/Cofins"},
                            {"CALCULA_IPI", "Calcular IPI"},
                            {"BASE_COMISSAO", "Base Comissão"},
                            {"DESCOBSERVACAO", "Observação da Nota Fiscal"}});
    // Index 0 is the description and the last column the invoice note, the two long texts; both
    // depend on the order of the list above.
    colunas[0].width = 300;
    colunas.last().width = 400;
    cdsLista.grade->setColumns(colunas);
}

// Here ID_CTI is the rate that the nature uses, not the key of the row. Several natures may give
// the same code and so show the same detail rows.
QString TFormCadNaturezas::CodigoTaxaAtual() const
{
    if (!cdsLista.dados.active() || cdsLista.dados.isEmpty())
        return QString();
    return cdsLista.dados.fieldByName(QStringLiteral("ID_CTI")).asString();
}

void TFormCadNaturezas::DesenhaCelula(platform::ui::GridCell &celula)
{
    // The stripes are painted first so that the font colour chosen below is the one that remains.
    shared::DesenhaGradeZebrada(cdsLista.grade, celula, 0);
    // Record numbers start at 1, so zero or less means that the cell has no record to read.
    if (celula.recNo <= 0)
        return;
    const auto &d = cdsLista.dados;
    // Values are read by row, not from the current record, because the grid paints many rows while
    // one is current. valueAt counts from 0, hence the minus one: record 1 is row 0.
    const QString cfop =
        d.valueAt(celula.recNo - 1, d.fieldByName(QStringLiteral("CFOP")).index()).toString();
    const QString status =
        d.valueAt(celula.recNo - 1, d.fieldByName(QStringLiteral("STATUS")).index()).toString();
    // The status is tested first, so a row with "I" is grey whatever its CFOP. Otherwise the first
    // digit decides: 1102 gives red, 5102 gives blue, and an empty CFOP also ends up blue.
    if (status == QLatin1String("I"))
        celula.fontColor = QColor(129, 129, 129);
    else if (cfop.startsWith(u'1') || cfop.startsWith(u'2') || cfop.startsWith(u'3'))
        celula.fontColor = QColor(238, 17, 72);
    else
        celula.fontColor = Qt::blue;
}

void TFormCadNaturezas::btnNovoClick()
{
    TFormCadUmaNatureza dialogo(this);
    dialogo.iID_NatOpe = 0;
    dialogo.exec();
    AbreLista();
    // The dialog starts with 0 and a value other than 0 afterwards is the key of a nature to go
    // to. If it is still 0, there is none to look for.
    if (dialogo.iID_NatOpe)
        cdsLista.dados.locate(QStringLiteral("ID_NATOPE"), dialogo.iID_NatOpe);
    FiltraBaseDeCalculo();
}

void TFormCadNaturezas::btnAlterarClick()
{
    if (!cdsLista.dados.active() || cdsLista.dados.isEmpty())
        return;
    // The key of the nature, not ID_CTI: two natures can share a rate, and locating by rate could
    // stop at the wrong row.
    const int id = int(cdsLista.dados.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    TFormCadUmaNatureza dialogo(this);
    dialogo.iID_NatOpe = id;
    dialogo.exec();
    AbreLista();
    cdsLista.dados.locate(QStringLiteral("ID_NATOPE"), id);
    FiltraBaseDeCalculo();
}

void TFormCadNaturezas::btnExcluirClick()
{
    if (!cdsLista.dados.active() || cdsLista.dados.isEmpty())
        return;
    const int id = int(cdsLista.dados.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    // The description goes along with the key, and this method itself asks nothing. The list is
    // opened again when the call returns true; the tabs are filtered again in both cases.
    if (ExcluiNatureza(Conexao(), id, cdsLista.dados.fieldByName(QStringLiteral("DESCRICAO")).asString()))
        AbreLista();
    FiltraBaseDeCalculo();
}

// --- tax indicators ------------------------------------------------------------------------------------

TFormCadIndicadoresTributacao::TFormCadIndicadoresTributacao(QWidget *parent)
    : QDialog(parent), cdsIndTrib(this, QStringLiteral("DBGridIndTrib"))
{
    setWindowTitle(QStringLiteral("Cadastro Indicadores de Tributação"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cdsIndTrib.grade);
    auto *botoes = new QHBoxLayout;
    BitBtnNovo = Botao(this, botoes, "BitBtnNovo", "Novo");
    BitBtnAlterar = Botao(this, botoes, "BitBtnAlterar", "Alterar");
    BitBtnExcluir = Botao(this, botoes, "BitBtnExcluir", "Excluir");
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(BitBtnNovo, &QPushButton::clicked, this, [this] { BitBtnNovoClick(); });
    connect(BitBtnAlterar, &QPushButton::clicked, this, [this] { BitBtnAlterarClick(); });
    connect(BitBtnExcluir, &QPushButton::clicked, this, [this] { BitBtnExcluirClick(); });
    connect(cdsIndTrib.grade, &platform::ui::DBGrid::dblClick, this, [this] { BitBtnAlterarClick(); });
    resize(900, 450);
}

void TFormCadIndicadoresTributacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Skipping them avoids a needless reload, while each show by the program reads the
    // list again.
    if (!event->spontaneous())
        FormShow();
}

// Serves both as the first load and as the reload after a dialog. It therefore also sets the
// columns and the docked position again, which undoes a move or resize made by the user in
// between.
void TFormCadIndicadoresTributacao::FormShow()
{
    cdsIndTrib.abre(TConsultasTributos::IndicadoresTributacao());
    cdsIndTrib.formata({QStringLiteral("IPI"), QStringLiteral("COFINS"), QStringLiteral("PIS"),
                        QStringLiteral("MVA"), QStringLiteral("ALIQ_INTERNA")},
                       QStringLiteral(",0.00"));
    cdsIndTrib.grade->setColumns(Colunas({{"ID_TRIBUTACAO", "Código"},
                                          {"DESCRICAO", "Descrição"},
                                          {"ID_CTI_CONTRIB", "Taxa ICMS/ISS (Contrib)"},
                                          {"DESC_CTI_CONTRIB", "Desc. Taxa ICMS/ISS Contrib."},
                                          {"ID_CTI_N_CONTRIB", "Taxa ICMS/ISS CFe/NFe"},
                                          {"DESC_CTI_N_CONTRIB", "Desc. Taxa ICMS/ISS CFe/NFe"},
                                          {"CST_NFE", "CST NFe"},
                                          {"CST_CFE", "CST CFe"},
                                          {"CSOSN_NFE", "CSOSN NFe"},
                                          {"CSOSN_CFE", "CSOSN CFe"},
                                          {"IPI", "% IPI"},
                                          {"CST_IPI", "CST IPI"},
                                          {"CENQ", "CENQ"},
                                          {"EXT_IPI", "Exc. Fiscal"},
                                          {"COFINS", "% COFINS"},
                                          {"CST_COFINS", "CST COFINS"},
                                          {"PIS", "% PIS"},
                                          {"CST_PIS", "CST PIS"},
                                          {"MVA", "% MVA"},
                                          {"CFOP_PDV", "CFOP ECF"},
                                          {"CFOP_NF", "CFOP NF"},
                                          {"ID_CTI_PARTILHA", "Taxa ICMS Partilha"},
                                          {"DESC_CTI_PARTILHA", "Desc. Taxa ICMS Partilha"},
                                          {"ID_CTI_FCP", "Taxa FCP"},
                                          {"DESC_CTI_FCP", "Desc. Taxa FCP"},
                                          {"IND_ESCALA", "Indicadore de Escala"},
                                          {"COD_BENEFICIO_CFE", "Cód. benefic. (CFe)"},
                                          {"COD_BENEFICIO_NFE", "Cód. benefic. (NFe)"},
                                          {"ALIQ_INTERNA", "% Alíq ICMS Destino"},
                                          {"DESC_MOTIVO_DESO", "Motivo Desoneração"},
                                          {"NAT_RECEITA", "Nat. Receita"},
                                          {"STATUS", "Ativo"}},
                                         100));
    const QRect area = shared::AreaAcopladaAbaixoJanelaPrincipal();
    if (!area.isNull())
        setGeometry(area);
}

void TFormCadIndicadoresTributacao::BitBtnNovoClick()
{
    TFormCadIndicadorTributacao dialogo(this);
    dialogo.indicadorTributacao().idTributacao = 0;
    dialogo.exec();
    // The list is read again however the dialog was closed. No row is looked up afterwards, unlike
    // after a change.
    FormShow();
}

void TFormCadIndicadoresTributacao::BitBtnAlterarClick()
{
    if (cdsIndTrib.dados.isEmpty())
        return;
    // Read before the dialog, since FormShow opens the list again and the row has to be found by
    // its key.
    const int id = int(cdsIndTrib.dados.fieldByName(QStringLiteral("ID_TRIBUTACAO")).asInteger());
    TFormCadIndicadorTributacao dialogo(this);
    dialogo.indicadorTributacao().idTributacao = id;
    dialogo.exec();
    FormShow();
    cdsIndTrib.dados.locate(QStringLiteral("ID_TRIBUTACAO"), id);
}

void TFormCadIndicadoresTributacao::BitBtnExcluirClick()
{
    if (!cdsIndTrib.dados.active() || cdsIndTrib.dados.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhum registro selecionado!"), MessageKind::Information);
        return;
    }
    const QString descricao = cdsIndTrib.dados.fieldByName(QStringLiteral("DESCRICAO")).asString();
    if (shared::CaixaMensagem(
            QStringLiteral("Deseja realmente excluir o indicador de tributação \"%1 ?").arg(descricao),
            QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        // A separate object is loaded with the key alone for the deletion; the one inside the
        // editing form is not involved.
        TIndicadorTributacao indicador(Conexao());
        indicador.idTributacao =
            int(cdsIndTrib.dados.fieldByName(QStringLiteral("ID_TRIBUTACAO")).asInteger());
        // A failure is reported if it left a message; a false result with an empty message passes
        // in silence.
        if (!indicador.excluir() && !indicador.mensagemErro.isEmpty())
            shared::MostraMensagem(indicador.mensagemErro, MessageKind::Information);
    }
    // Reached after a yes and after a no alike, so the list is refreshed even when nothing was
    // deleted.
    FormShow();
}

// --- indicator chooser ---------------------------------------------------------------------------------

TformInformaIndTrib::TformInformaIndTrib(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Indicador de Tributação"));
    auto *layout = new QVBoxLayout(Conteudo());
    layout->addWidget(
        new QLabel(QStringLiteral("Selecione o Indicador de Tributação para esse produto:"), Conteudo()));
    auto *linha = new QHBoxLayout;
    dblIndTrib = new platform::ui::DBLookupComboBox(Conteudo());
    dblIndTrib->setObjectName(QStringLiteral("dblIndTrib"));
    DeleteLimpaEscolha(dblIndTrib);
    linha->addWidget(dblIndTrib, 1);
    btnDetalhes = new QPushButton(QStringLiteral("..."), Conteudo());
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes->setToolTip(QStringLiteral("Detalhes"));
    linha->addWidget(btnDetalhes);
    layout->addLayout(linha);
    connect(btnDetalhes, &QPushButton::clicked, this, [this] { btnDetalhesClick(); });
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(520, 150);
}

// Replaces the inherited editing query with the list of active indicators and feeds the combo from
// it. The base version runs first, so that its own setup cannot overwrite the query set here.
void TformInformaIndTrib::FormCreate()
{
    TFPadraoFormGeral::FormCreate();
    // Closed before the SQL changes, so that the open below runs the new query instead of keeping
    // rows from an earlier one.
    CDSALTERACAO.close();
    QRYALTERACAO->setSql(TConsultasTributos::IndicadoresAtivos());
    CDSALTERACAO.open();
    dblIndTrib->setListSource(DSALTERACAO);
    // The combo shows the description, but its KeyValue is ID_TRIBUTACAO, which is what the two
    // handlers below read.
    dblIndTrib->setKeyField(QStringLiteral("ID_TRIBUTACAO"));
    dblIndTrib->setListField(QStringLiteral("DESCRICAO"));
}

void TformInformaIndTrib::btnDetalhesClick()
{
    const QVariant chave = dblIndTrib->KeyValue();
    // With nothing chosen there are no details to show, and the click has no effect. The check
    // also keeps toInt from turning a missing key into 0, which the form would take for a new
    // indicator.
    if (!chave.isValid() || chave.isNull())
        return;
    TFormCadIndicadorTributacao detalhes(this);
    detalhes.indicadorTributacao().idTributacao = chave.toInt();
    // Opens the editing form for viewing: the fields are disabled along with their panel, and the
    // save button is disabled separately.
    detalhes.pnlPrincipal->setEnabled(false);
    detalhes.btngravar->setEnabled(false);
    detalhes.exec();
}

// Confirms the choice. Saving without an indicator does not keep the dialog open: after the
// message it closes with mrCancel, so the opener sees the same result as for a cancel.
void TformInformaIndTrib::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const QVariant chave = dblIndTrib->KeyValue();
    if (!chave.isValid() || chave.isNull()) {
        shared::MostraMensagem(QStringLiteral("Nenhum indicador de tributação selecionado!"),
                               MessageKind::Information);
        done(platform::ui::mrCancel);
        return;
    }
    // Moves the dataset to the chosen indicator before closing, so its fields can be read from
    // CDSALTERACAO once the dialog has returned mrOk.
    CDSALTERACAO.locate(QStringLiteral("ID_TRIBUTACAO"), chave);
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
