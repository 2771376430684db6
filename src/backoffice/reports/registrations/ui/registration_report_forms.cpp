/*
 * Holds the filter windows of the item, serial, customer, supplier and contingency reports. A run
 * goes through CarregaConsultas, which makes a new report in frxReportPrincipal, and, in the three
 * forms with a period and a section list, ConfiguraRelatorio, which has the builder fill it; the
 * serial and contingency forms do both in CarregaConsultas. ListaInformacoesRelatorio is shared by
 * those three: FormShow fills it with the sections and the saved ticks, and closeEvent saves them
 * again. empilha stacks the extra controls in the filter box that the base forms lay out by fixed
 * position.
 */
#include "backoffice/reports/registrations/ui/registration_report_forms.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/reports/registrations/contingency_report.h"
#include "backoffice/reports/registrations/customer_record_parts.h"
#include "backoffice/reports/registrations/movement_report.h"
#include "backoffice/reports/registrations/people_reports.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/report_options.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The first control brings the layout with it; later ones are added below it in the order of the
// calls.
void adiciona(QGroupBox *caixa, QWidget *w)
{
    if (!caixa->layout())
        new QVBoxLayout(caixa);
    caixa->layout()->addWidget(w);
}

// Places a control under the filter box's others (the base forms place theirs by position), growing the
// box and moving the controls below it down.
void empilha(shared::TformRelPadraoFast *f, QWidget *w, int altura)
{
    QGroupBox *caixa = f->GroupBoxPrincipal1;
    // The box remembers its next free position in a dynamic property. A property not yet set reads
    // as 0, which marks the first call.
    int topo = caixa->property("proximoTopo").toInt();
    if (topo == 0) {
        topo = 20;
        // The first call looks for the lowest direct child. A control at y 60 with height 22 has
        // its bottom at 81, so topo becomes 87. w is skipped because it is already a child of the
        // box but not yet placed.
        for (QWidget *filho : caixa->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (filho != w)
                topo = std::max(topo, filho->geometry().bottom() + 6);
    }
    w->setGeometry(10, topo, caixa->width() - 20, altura);
    // The next control starts 4 pixels lower: from 87 with height 22, at 113.
    caixa->setProperty("proximoTopo", topo + altura + 4);
    // Keeps 10 pixels free under the last control. With topo 87, height 22 and a box 100 high, 19
    // pixels are missing, and the box, the controls below it and the form all grow or move by
    // those 19.
    const int falta = topo + altura + 10 - caixa->height();
    if (falta > 0) {
        caixa->resize(caixa->width(), caixa->height() + falta);
        // Controls under the box have fixed positions too, so one that is not in this list would
        // stay put and be covered by the growing box.
        const QList<QWidget *> abaixos{f->cbTipoVisualizacao, f->btnInfo, f->btnVisualizar,
                                       f->chkDesignReport};
        for (QWidget *abaixo : abaixos)
            abaixo->move(abaixo->x(), abaixo->y() + falta);
        f->setFixedSize(f->width(), f->height() + falta);
    }
}

// A fresh design for each run: the builders add their bands to it.
void novoRelatorio(std::unique_ptr<rep::Report> &r, bool periodo)
{
    // The previous report is destroyed here, so no pointer into it may be kept from one run to the
    // next. Starting from a new one also keeps the bands of an earlier run from piling up.
    r = std::make_unique<rep::Report>();
    shared::CriaRelatorioPadrao(*r);
    if (periodo)
        shared::AdicionaPeriodoRelatorio(*r);
}

// The wait popup while a record's queries are read, closed however the reading ends.
struct Aguarde
{
    Aguarde() { shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Por favor, aguarde..."), false, false); }
    ~Aguarde() { shared::FechaAguarde(); }
};

} // namespace

// tela is the key under which the ticks are stored, so each form passes its own. The two widgets
// belong to pai. The click handler keeps a pointer to this object, so it must stay at one address,
// as it does when it is a member of a form.
ListaInformacoesRelatorio::ListaInformacoesRelatorio(QWidget *pai, const QString &tela) : m_tela(tela)
{
    chklbInformacoes = new QListWidget(pai);
    chklbInformacoes->setObjectName(QStringLiteral("chklbInformacoes"));
    chbxMarcarDesmarcar = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), pai);
    chbxMarcarDesmarcar->setObjectName(QStringLiteral("chbxMarcarDesmarcar"));
    chbxMarcarDesmarcar->setChecked(true);
    QObject::connect(chbxMarcarDesmarcar, &QCheckBox::clicked, chklbInformacoes, [this](bool marcado) {
        for (int i = 0; i < chklbInformacoes->count(); ++i)
            chklbInformacoes->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
}

// Refills the list with every section ticked, then lays the saved choice of the logged-in employee
// over it.
void ListaInformacoesRelatorio::Preenche(const QStringList &itens, platform::db::Connection &conexao)
{
    chklbInformacoes->clear();
    for (const QString &t : itens) {
        auto *item = new QListWidgetItem(t, chklbInformacoes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The list goes in as all true, which is the choice that stands where the load changes
    // nothing. It must come back no longer than it went in, since its positions are used as item
    // rows below.
    QList<bool> marcados = Marcados();
    shared::CarregaFiltrosRelatorio(conexao, QString::fromLatin1(ListaInformacoes), marcados,
                                    shared::CodigoFuncionarioLogado, m_tela);
    for (int i = 0; i < marcados.size(); ++i)
        chklbInformacoes->item(i)->setCheckState(marcados[i] ? Qt::Checked : Qt::Unchecked);
}

// An empty list means Preenche has not put any section in it, as when a form closes without being
// shown; saving is skipped so that the stored ticks are not replaced by nothing.
void ListaInformacoesRelatorio::Grava(platform::db::Connection &conexao) const
{
    if (chklbInformacoes->count() > 0)
        shared::GravaFiltrosRelatorio(conexao, QString::fromLatin1(ListaInformacoes), Marcados(),
                                      shared::CodigoFuncionarioLogado, m_tela);
}

// One entry for each section, in list order. The record builders receive it as it is, so the
// position is what identifies a section.
QList<bool> ListaInformacoesRelatorio::Marcados() const
{
    QList<bool> r;
    for (int i = 0; i < chklbInformacoes->count(); ++i)
        r << (chklbInformacoes->item(i)->checkState() == Qt::Checked);
    return r;
}

// A position past the end counts as not ticked, so a caller may ask for a section that a shorter
// list does not have.
bool ListaInformacoesRelatorio::Marcado(int i) const
{
    return i < chklbInformacoes->count() && chklbInformacoes->item(i)->checkState() == Qt::Checked;
}

// ----- Item movement -----

TformRelMovItemFast::TformRelMovItemFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao),
      lista(GroupBoxPrincipal1, QStringLiteral("formRelMovItemFast"))
{
    setObjectName(QStringLiteral("formRelMovItemFast"));
    setWindowTitle(QStringLiteral("Movimentação do Item"));
    // The order of these calls is the order on screen from top to bottom.
    empilha(this, lista.chklbInformacoes, 120);
    empilha(this, lista.chbxMarcarDesmarcar, 22);
    chbxDocGR = new QCheckBox(QStringLiteral("Considerar Pré Venda Gerencial"), GroupBoxPrincipal1);
    chbxDocGR->setObjectName(QStringLiteral("chbxDocGR"));
    empilha(this, chbxDocGR, 22);
    cbConsiderarFiltrosAtivos =
        new QCheckBox(QStringLiteral("Considerar filtros ativos*"), GroupBoxPrincipal1);
    cbConsiderarFiltrosAtivos->setObjectName(QStringLiteral("cbConsiderarFiltrosAtivos"));
    empilha(this, cbConsiderarFiltrosAtivos, 22);
    lblObsFiltros = new QLabel(QStringLiteral("*Considera apenas os 100 primeiros registros filtrados."),
                               GroupBoxPrincipal1);
    empilha(this, lblObsFiltros, 30);
    // The option on filtered records starts hidden; whoever opens the form from a filtered list
    // turns it on.
    SetexibirOpcaoFiltrosAtivos(false);
}

void TformRelMovItemFast::SetexibirOpcaoFiltrosAtivos(bool exibir)
{
    cbConsiderarFiltrosAtivos->setVisible(exibir);
    lblObsFiltros->setVisible(exibir);
}

bool TformRelMovItemFast::exibirOpcaoFiltrosAtivos() const
{
    // Asks for the hidden flag and not for isVisible, which would be false for as long as the form
    // itself is not on screen.
    return !cbConsiderarFiltrosAtivos->isHidden();
}

QVariantList TformRelMovItemFast::listaFiltrados() const
{
    QVariantList l;
    for (const int id : identificadoresFiltrados)
        l.append(id);
    return l;
}

void TformRelMovItemFast::defineListaFiltrados(const QVariantList &lista)
{
    // Replaces the earlier ids instead of adding to them. A value that is not a number becomes 0.
    identificadoresFiltrados.clear();
    for (const QVariant &v : lista)
        identificadoresFiltrados.append(v.toInt());
}

void TformRelMovItemFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxDocGR->setVisible(shared::ExisteDocumentoGR(&Conexao()));
    // Without history the period does not apply, so its dates are locked. bHistorico has to be set
    // before the form is shown, because the title and the section list depend on it as well.
    dtpInicial->setEnabled(bHistorico);
    dtpFinal->setEnabled(bHistorico);
    if (!bHistorico)
        setWindowTitle(QStringLiteral("Ficha do Estoque"));
    lista.Preenche(ItensMovItem(bHistorico), Conexao());
}

// Freezes the choices on screen in m_opcoes; ConfiguraRelatorio builds from that copy, so it has
// to run after this method.
void TformRelMovItemFast::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal, true);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TOpcoesMovItem o;
    // With the option shown and ticked, the first 100 filtered ids are used: 250 ids give 100, 30
    // give 30. Otherwise the report covers the single item in iIDIdentificador.
    o.identificadores = cbConsiderarFiltrosAtivos->isVisible() && cbConsiderarFiltrosAtivos->isChecked()
                            ? identificadoresFiltrados.mid(0, 100)
                            : QList<int>{iIDIdentificador};
    o.historico = bHistorico;
    // The numbers are positions in the list that ItensMovItem returned, so a change of order there
    // has to be followed here.
    o.informacoesGerais = lista.Marcado(0);
    o.serialGrade = lista.Marcado(1);
    o.movimentacao = bHistorico && lista.Marcado(2);
    // A hidden box counts as unticked, whatever state it was left in.
    o.gerencial = chbxDocGR->isVisible() && chbxDocGR->isChecked();
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    m_opcoes = o;
}

void TformRelMovItemFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    MontaRelatorioMovItem(*frxReportPrincipal, Conexao(), m_opcoes);
}

void TformRelMovItemFast::closeEvent(QCloseEvent *event)
{
    // Ticks are saved before the base form handles the closing, and so also when no report was
    // run.
    lista.Grava(Conexao());
    TformRelPadraoPeriodoFast::closeEvent(event);
}

// ----- Serial history -----

TformRelEstoqueHistoricoSeriaisFast::TformRelEstoqueHistoricoSeriaisFast(QWidget *parent,
                                                                         platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelEstoqueHistoricoSeriaisFast"));
    setWindowTitle(QStringLiteral("Histórico de Seriais"));
    chbxAtivos = new QCheckBox(QStringLiteral("Exibir somente seriais Ativos"), GroupBoxPrincipal1);
    chbxAtivos->setObjectName(QStringLiteral("chbxAtivos"));
    chbxDataVenda = new QCheckBox(QStringLiteral("Filtrar pela Data de Venda do serial"), GroupBoxPrincipal1);
    chbxDataVenda->setObjectName(QStringLiteral("chbxDataVenda"));
    dtpInicial = new QDateEdit(GroupBoxPrincipal1);
    dtpFinal = new QDateEdit(GroupBoxPrincipal1);
    for (QDateEdit *d : {dtpInicial, dtpFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{chbxAtivos, chbxDataVenda, dtpInicial, dtpFinal})
        empilha(this, w, 22);
    // Connected to clicked, which setChecked does not emit. The two handlers can therefore clear
    // each other's box without calling each other in a circle.
    connect(chbxAtivos, &QCheckBox::clicked, this, &TformRelEstoqueHistoricoSeriaisFast::chbxAtivosClick);
    connect(chbxDataVenda, &QCheckBox::clicked, this,
            &TformRelEstoqueHistoricoSeriaisFast::chbxDataVendaClick);
}

void TformRelEstoqueHistoricoSeriaisFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    const QDate hoje = QDate::currentDate();
    // The period starts as the whole current month: in a February of 28 days, from the 1st to the
    // 28th. The dates stay hidden until the sale date filter is ticked.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    dtpInicial->setVisible(false);
    dtpFinal->setVisible(false);
}

void TformRelEstoqueHistoricoSeriaisFast::chbxAtivosClick()
{
    if (chbxAtivos->isChecked()) {
        chbxDataVenda->setChecked(false);
        // Clearing the box by code does not run its handler, so it is called by hand to hide the
        // two dates.
        chbxDataVendaClick();
        btnVisualizar->setFocus();
    }
}

void TformRelEstoqueHistoricoSeriaisFast::chbxDataVendaClick()
{
    const bool data = chbxDataVenda->isChecked();
    // The two filters exclude each other. Unticking chbxAtivos needs no further step, as no other
    // control depends on it.
    if (data)
        chbxAtivos->setChecked(false);
    dtpInicial->setVisible(data);
    dtpFinal->setVisible(data);
}

void TformRelEstoqueHistoricoSeriaisFast::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal, false);
    TformRelPadraoFast::CarregaConsultas();
    // Active serials come first, then the sale date, and with neither box ticked the serials are
    // not filtered. The dates are passed in all three cases, and filtro tells which case applies.
    const TFiltroSeriais filtro = chbxAtivos->isChecked()      ? TFiltroSeriais::Ativos
                                  : chbxDataVenda->isChecked() ? TFiltroSeriais::DataVenda
                                                               : TFiltroSeriais::Todos;
    MontaRelatorioSeriais(
        *frxReportPrincipal, iIDIdentificador, sDescricaoItem,
        CarregaSeriais(Conexao(), iIDIdentificador, filtro, dtpInicial->date(), dtpFinal->date()));
}

// ----- Customer record -----

TformRelClienteFichaFast::TformRelClienteFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao),
      lista(GroupBoxPrincipal1, QString::fromLatin1(TelaFichaCliente))
{
    // The same constant names the form and keys its saved ticks, so changing it would lose the
    // choices stored so far.
    setObjectName(QString::fromLatin1(TelaFichaCliente));
    setWindowTitle(QStringLiteral("Histórico do Cliente"));
    empilha(this, lista.chklbInformacoes, 120);
    empilha(this, lista.chbxMarcarDesmarcar, 22);
    chbxDocGR = new QCheckBox(QStringLiteral("Considerar Pré Venda Gerencial"), GroupBoxPrincipal1);
    chbxDocGR->setObjectName(QStringLiteral("chbxDocGR"));
    empilha(this, chbxDocGR, 22);
}

void TformRelClienteFichaFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxDocGR->setVisible(shared::ExisteDocumentoGR(&Conexao()));
    // The period starts at the customer's registration, when it is known.
    if (const QDate cadastro = DataCadastroCliente(Conexao(), iIDCliente); cadastro.isValid())
        dtpInicial->setDate(cadastro);
    // Pending prescriptions are offered to optical stores, whoever opens the report.
    ramoOtica = shared::EmitenteRamoOtica(Conexao());
    // Locked dates still count: ConfiguraRelatorio passes them on with historico, including a
    // start moved to the registration date.
    dtpInicial->setEnabled(bHistorico);
    dtpFinal->setEnabled(bHistorico);
    if (!bHistorico)
        setWindowTitle(QStringLiteral("Ficha do Cliente"));
    // Filled last, because the sections on offer depend on both bHistorico and the ramoOtica just
    // read.
    lista.Preenche(ItensFichaCliente(bHistorico, ramoOtica), Conexao());
}

void TformRelClienteFichaFast::CarregaConsultas()
{
    // Here just the empty design is made; the customer's data is read in ConfiguraRelatorio, which
    // needs this report to exist.
    novoRelatorio(frxReportPrincipal, true);
    TformRelPadraoPeriodoFast::CarregaConsultas();
}

void TformRelClienteFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    TOpcoesFicha o;
    o.historico = bHistorico;
    // Passed as a whole list: its positions follow the sections offered by FormShow, so historico
    // and ramoOtica must be the same values that were used there.
    o.marcados = lista.Marcados();
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.gerencial = chbxDocGR->isVisible() && chbxDocGR->isChecked();
    o.ramoOtica = ramoOtica;
    // The credit limit and the two delay averages are worked out by shared routines before the
    // build and handed over ready; those calls take the customer id and no connection.
    TFigurasCliente figuras;
    figuras.credito = shared::LimiteCreditoAtual(iIDCliente);
    figuras.mediaAtraso = shared::MediaAtrasoPagamentos(iIDCliente);
    figuras.mediaAtrasoRecebimento = shared::MediaAtrasoCliente(iIDCliente);
    MontaRelatorioCliente(*frxReportPrincipal, Conexao(), iIDCliente, o, figuras);
}

void TformRelClienteFichaFast::closeEvent(QCloseEvent *event)
{
    lista.Grava(Conexao());
    TformRelPadraoPeriodoFast::closeEvent(event);
}

// ----- Supplier record -----

TformRelFornecedorFichaFast::TformRelFornecedorFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao),
      lista(GroupBoxPrincipal1, QString::fromLatin1(TelaFichaFornecedor))
{
    setObjectName(QString::fromLatin1(TelaFichaFornecedor));
    setWindowTitle(QStringLiteral("Histórico do Fornecedor"));
    empilha(this, lista.chklbInformacoes, 120);
    empilha(this, lista.chbxMarcarDesmarcar, 22);
}

void TformRelFornecedorFichaFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setEnabled(bHistorico);
    dtpFinal->setEnabled(bHistorico);
    if (!bHistorico)
        setWindowTitle(QStringLiteral("Ficha do Fornecedor"));
    // The supplier's sections depend on bHistorico alone, with no business branch to look up
    // first.
    lista.Preenche(ItensFichaFornecedor(bHistorico), Conexao());
}

void TformRelFornecedorFichaFast::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal, true);
    TformRelPadraoPeriodoFast::CarregaConsultas();
}

void TformRelFornecedorFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    TOpcoesFicha o;
    o.historico = bHistorico;
    o.marcados = lista.Marcados();
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    // The popup stays up until the end of the method, also when the builder throws. It needs a
    // name: an unnamed temporary would be destroyed at once and close the popup before the reading
    // starts.
    const Aguarde aguarde;
    MontaRelatorioFornecedor(*frxReportPrincipal, Conexao(), iIDFornecedor, o);
}

void TformRelFornecedorFichaFast::closeEvent(QCloseEvent *event)
{
    lista.Grava(Conexao());
    TformRelPadraoPeriodoFast::closeEvent(event);
}

// ----- Contingency movement -----

TformRelMovContingencia::TformRelMovContingencia(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelMovContingencia"));
    setWindowTitle(QStringLiteral("Movimentação em Contingência"));
    // The two inner boxes arrange their buttons by layout, through adiciona, while the boxes
    // themselves are placed by position with empilha.
    auto *exibir = new QGroupBox(QStringLiteral("Exibir"), GroupBoxPrincipal1);
    rbTodos = new QRadioButton(
        QStringLiteral("Todos os itens de todas as notas emitidas em Contingência e Pendentes de Envio"),
        exibir);
    rbTodos->setChecked(true);
    adiciona(exibir, rbTodos);
    auto *ordem = new QGroupBox(QStringLiteral("Ordenação"), GroupBoxPrincipal1);
    // Radio buttons exclude each other within the same parent, so the order is chosen apart from
    // the button in the other box.
    rbDescricao = new QRadioButton(QStringLiteral("Por descrição"), ordem);
    rbCodigo = new QRadioButton(QStringLiteral("Por código"), ordem);
    rbDescricao->setChecked(true);
    adiciona(ordem, rbDescricao);
    adiciona(ordem, rbCodigo);
    empilha(this, exibir, 60);
    empilha(this, ordem, 60);
}

void TformRelMovContingencia::CarregaConsultas()
{
    novoRelatorio(frxReportPrincipal, false);
    TformRelPadraoFast::CarregaConsultas();
    // The flag chooses the order: true sorts by code, false by description.
    const auto linhas = MovimentacaoContingencia(Conexao(), rbCodigo->isChecked());
    // With no rows the user gets a message and the exception ends the run here, before the builder
    // is called, so no empty report is made.
    if (linhas.empty()) {
        shared::MostraMensagem(MensagemSemDadosContingencia(), shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
    MontaRelatorioContingencia(*frxReportPrincipal, linhas);
}

} // namespace tavil::backoffice
