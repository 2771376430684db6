/*
 * Builds the purchase window with its folding sections and foot bar, and connects it to the browse
 * menus. AbreNota sets the window up, loads it with FormShow, runs it and refreshes the list
 * behind it. Sections share the window, its data and the connection through one context and reach
 * each other through the window's pointers. CalculaImpostosTela is the common recalculation: it
 * takes the CFOP from the screen, computes, and updates the sections that depend on the result.
 * The marketplace and adjustment dialogs exchange their values with the window through header
 * fields.
 */
#include "backoffice/documents/purchase/ui/devolucao_venda_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_datas_chave_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPainter>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/purchase/rules/ajuste_nfcompra.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/registrations/registration_copies.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::dataset::GridColumn;

// A closed height of 0 makes a section that cannot be folded: it gets no button. The given name
// must start with the five letters "Panel", since the child names are derived from the rest.
TSecaoNFCompra::TSecaoNFCompra(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent)
    : QFrame(parent), m_fechada(alturaFechada)
{
    setObjectName(nome);
    m_moldura = palette().color(QPalette::WindowText);
    rotulo = new QLabel(titulo, this);
    // Drops "Panel" from the name: "PanelFatura" gives "LabelFatura", and the button below becomes
    // "BitBtnFatura" in the same way.
    rotulo->setObjectName(QStringLiteral("Label") + nome.mid(5));
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    rotulo->move(24, 2);
    if (alturaFechada > 0) {
        botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("BitBtn") + nome.mid(5));
        botao->setText(QStringLiteral("-"));
        botao->setGeometry(2, 1, 18, 18);
    }
    corpo = new QWidget(this);
    corpo->setObjectName(nome + QStringLiteral("_corpo"));
    // Leaves the top 20 pixels to the title and the button; positions inside the body count from
    // below them.
    corpo->move(0, 20);
}

void TSecaoNFCompra::defineMoldura(const QColor &cor)
{
    m_moldura = cor;
    update();
}

void TSecaoNFCompra::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(m_moldura);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so a
    // section 100 wide needs a rectangle of 99 to keep its border inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// Name of the dynamic property that marks widgets hidden by the folding, as opposed to those
// hidden for a reason of their own.
const char *const kOcultoNaSecaoFechada = "ocultoNaSecaoFechada";

} // namespace

// Expects the body to have its closed height already. In a body 37 high, a field at y 20 and 21
// high ends at 40 and is hidden whole rather than cut. isHidden is used because it is true just
// for explicitly hidden widgets, so the test also works before the window is shown. Child windows
// are left out.
void TSecaoNFCompra::OcultaCorpoCortado()
{
    for (QObject *o : corpo->children())
        if (auto *w = qobject_cast<QWidget *>(o);
            w && !w->isWindow() && !w->isHidden() && w->geometry().bottom() >= corpo->height()) {
            w->hide();
            w->setProperty(kOcultoNaSecaoFechada, true);
        }
}

void TSecaoNFCompra::RestauraCorpo()
{
    // Shows again only the marked widgets; one that a rule of the window had hidden before the
    // folding stays hidden.
    for (QObject *o : corpo->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->property(kOcultoNaSecaoFechada).toBool()) {
            w->setProperty(kOcultoNaSecaoFechada, false);
            w->show();
        }
}

// The outside services (clock, help, mouse, dialogs, files) are set as replaceable functions
// before MontaTela builds the widgets. The faturamento member works over dados, so dados has to be
// declared before it in the class, as members are built in declaration order.
TFormNFCompra::TFormNFCompra(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), dados(conexao), faturamento(dados, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormNFCompra"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Compra"));
    agora = [this] { return shared::LeDataHoraServidor(&m_conexao, u'T').toDateTime(); };
    abreAjuda = [](const QString &topico) { return shared::AbreAjuda(topico); };
    posicaoMouse = [] { return QCursor::pos(); };
    perguntaNumeroSerie = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Nova Série/Modelo"),
                                                QStringLiteral("Informe o número inicial \npara a emissão de "
                                                               "nota fiscal"),
                                                QLineEdit::Normal, QStringLiteral("0"), &ok);
        // A cancel gives nullopt, which the caller can tell from an empty text confirmed with OK.
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    dsNFCompra = new platform::dataset::DataSource(this);
    dsNFCompra->setDataSet(&dados.CDSNFCOMPRA());
    escolheArquivoXml = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo XML"), QString(),
                                            QStringLiteral("Arquivo XML (*.xml)"));
    };
    // AbreURL answers with a number, and a value above 32 counts as opened.
    abreUrl = [](const QString &url) { return shared::AbreURL(url, true) > 32; };
    executaEditorItem = [](items::TFormCadItem &f) { return f.exec(); };
    executaDialogo = [](QDialog &d) { return d.exec(); };
    // The lambda reads itens when it is called, so it can be set before MontaTela creates that
    // section.
    dados.abreDeclaracaoImportacao = [this](int numItem) { itens->AbreDeclaracaoImportacao(numItem); };
    MontaTela();
    // the presence indicator written anywhere selects its entry
    connect(dsNFCompra, &platform::dataset::DataSource::fieldChanged, this,
            [this](platform::dataset::Field *campo) {
                if (campo && campo->fieldName() == QLatin1String("IND_PRES") && !campo->isNull() &&
                    !campo->asString().isEmpty()) {
                    // The stored digit is matched with its separator, so "9" looks for an entry
                    // starting with "9 - ". A value that is not in the list gives -1 and leaves
                    // the combo without a selection.
                    dbcbxIND_PRES->setCurrentIndex(dbcbxIND_PRES->findText(
                        campo->asString() + QStringLiteral(" - "), Qt::MatchStartsWith));
                    // Called by hand because setCurrentIndex does not emit activated, the signal
                    // that otherwise updates the marketplace button.
                    dbcbxIND_PRESChange();
                }
            });
    // FormCreate: every section starts closed.
    resize(kLargura, kAltura);
    for (TSecaoNFCompra *s :
         {PanelDestinatario, PanelCalculoImp, PanelDadosTransportadora, PanelFatura, PanelDadosAdicionais}) {
        // Given the open height first, so that the toggle on the next line closes the section.
        s->resize(kLargura, kAberta);
        AlternaSecao(s);
    }
    AjustaAlturaItens();
    // One filter for every widget of the window (a widget's own filter besides it would run each focus step
    // twice: the exit step, its questions and messages).
    qApp->installEventFilter(this);
}

TFormNFCompra::~TFormNFCompra()
{
    // Removed before the members and child widgets are torn down, so events raised during the
    // destruction no longer reach this window.
    qApp->removeEventFilter(this);
}

// Creates the seven sections first and then fills their bodies, because some parts spread over two
// bodies and the context needs the window's data source in place. Creation order also gives Qt's
// default tab order among the widgets of a body, so moving a line can change the way the focus
// travels.
void TFormNFCompra::MontaTela()
{
    setFixedSize(kLargura, kAltura);
    // Makes one section, lists it in m_secoes and, when it has a button, connects the folding. The
    // panel pointers inside the handler are read at click time, when they are all set.
    auto secao = [this](const char *nome, const QString &titulo, int fechada) {
        auto *s = new TSecaoNFCompra(QString::fromLatin1(nome), titulo, fechada, this);
        m_secoes << s;
        if (s->botao)
            connect(s->botao, &QToolButton::clicked, this, [this, s] {
                AlternaSecaoExclusiva(s);
                // Tested after the toggle, so the highlight and the focus come when the section
                // has just been opened and not when it was closed.
                if (s == PanelDadosAdicionais && s->aberta()) {
                    DestacaSecao(s);
                    adicionais->FocaDadosAdicionaisSobMouse();
                }
            });
        return s;
    };
    PanelEmitente = secao("PanelEmitente", QStringLiteral("Emitente / Número"), 0);
    PanelEmitente->resize(kLargura, 92);
    PanelDestinatario = secao("PanelDestinatario", QStringLiteral("Fornecedor"), 57);
    PanelDadosProdutos = secao("PanelDadosProdutos", QStringLiteral("Dados dos Produtos / Serviços"), 0);
    PanelCalculoImp = secao("PanelCalculoImp", QStringLiteral("Cálculo do Imposto"), 57);
    PanelDadosTransportadora = secao("PanelDadosTransportadora", QStringLiteral("Transportador"), 57);
    PanelFatura = secao("PanelFatura", QStringLiteral("Faturamento"), 57);
    PanelDadosAdicionais = secao("PanelDadosAdicionais", QStringLiteral("Dados Adicionais"), 20);

    // One context is passed to all the parts below, so they work on the same header, items and
    // state.
    const TContextoParteNFCompra contexto{*this, dados, m_conexao, dsNFCompra};
    // Emitter and number.
    QWidget *c = PanelEmitente->corpo;
    c->resize(kLargura - 4, 70);
    natureza = new TSecaoNaturezaNFCompra(contexto, c);
    Rotulo(QStringLiteral("Comprador"), c, 342, 0);
    dblComprador = new QComboBox(c);
    dblComprador->setObjectName(QStringLiteral("dblComprador"));
    dblComprador->setToolTip(QStringLiteral("Comprador"));
    dblComprador->setGeometry(342, 16, 94, 21);
    // Created with the emitter's body, but its date fields are added further down to the
    // supplier's body by MontaDatas, so this line must come before that call.
    datas = new TSecaoDatasChaveNFCompra(contexto, c);
    numero = new TSecaoNumeroNFCompra(contexto, c);

    // Supplier and dates.
    c = PanelDestinatario->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    fornecedor = new TSecaoFornecedorNFCompra(contexto, c);
    datas->MontaDatas(c);
    fornecedor->MontaExibicao(c);

    // Items.
    c = PanelDadosProdutos->corpo;
    itens = new TSecaoItensNFCompra(contexto, c);
    // Has no body of its own. It can be created before the totals, billing and additional data
    // because it reaches them through the window when a return runs.
    devolucaoVenda = new TDevolucaoVendaNFCompra(contexto);

    // Totals, transport and billing (each in a file of its own), additional data.
    totais = new TSecaoTotaisNFCompra(contexto, PanelCalculoImp->corpo);
    transporte = new TSecaoTransporteNFCompra(contexto, PanelDadosTransportadora->corpo);
    fatura = new TSecaoFaturamentoNFCompra(contexto, faturamento, PanelFatura->corpo);
    adicionais = new TSecaoDadosAdicionaisNFCompra(contexto, PanelDadosAdicionais->corpo);

    // The bar of the window's foot.
    dbcbxIND_PRES = new QComboBox(this);
    dbcbxIND_PRES->setObjectName(QStringLiteral("dbcbxIND_PRES"));
    // The first character of an entry is the value stored in IND_PRES, and the handler in the
    // constructor searches by "digit - ", so new entries must keep that form.
    dbcbxIND_PRES->addItems({QStringLiteral("0 - Não se aplica (ex.: NF complementar ou de ajuste)"),
                             QStringLiteral("1 - Operação Presencial"),
                             QStringLiteral("2 - Operação não presencial, pela Internet"),
                             QStringLiteral("3 - Operação não presencial, Teleatendimento"),
                             QStringLiteral("5 - Operação presencial, fora do estabelecimento;"),
                             QStringLiteral("9 - Operação não presencial, outros.")});
    dbcbxIND_PRES->setGeometry(4, kAltura - 28, 330, 22);
    // The activated signal comes from the user's choice alone. Writing the field triggers the
    // fieldChanged handler, which selects the same entry without emitting activated, so the two do
    // not call each other endlessly.
    connect(dbcbxIND_PRES, &QComboBox::activated, this, [this](int i) {
        dados.GravaCampoCabecalho("IND_PRES", dbcbxIND_PRES->itemText(i).left(1));
        dbcbxIND_PRESChange();
    });
    bitBtnMarketplace = new QPushButton(QStringLiteral("&Marketplace"), this);
    bitBtnMarketplace->setObjectName(QStringLiteral("bitBtnMarketplace"));
    connect(bitBtnMarketplace, &QPushButton::clicked, this, &TFormNFCompra::bitBtnMarketplaceClick);
    bitBtnMarketplace->setGeometry(340, kAltura - 28, 100, 22);
    // Needs both the combo and the marketplace button, so it comes after their creation; it sets
    // the button for the entry selected at the start.
    dbcbxIND_PRESChange();
    BitBtnImpostos = new QPushButton(QStringLiteral("Impostos"), this);
    BitBtnImpostos->setObjectName(QStringLiteral("BitBtnImpostos"));
    BitBtnImpostos->setGeometry(542, kAltura - 28, 80, 22);
    connect(BitBtnImpostos, &QPushButton::clicked, this, &TFormNFCompra::BitBtnImpostosClick);
    BitBtnNFeAjuste = new QPushButton(QStringLiteral("NFe Ajuste"), this);
    BitBtnNFeAjuste->setObjectName(QStringLiteral("BitBtnNFeAjuste"));
    BitBtnNFeAjuste->setGeometry(446, kAltura - 28, 90, 22);
    connect(BitBtnNFeAjuste, &QPushButton::clicked, this, &TFormNFCompra::BitBtnNFeAjusteClick);
    BitBtnImprimir = new QPushButton(QStringLiteral("Finalizar"), this);
    BitBtnImprimir->setObjectName(QStringLiteral("BitBtnImprimir"));
    BitBtnImprimir->setGeometry(kLargura - 110, kAltura - 28, 100, 22);
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormNFCompra::BitBtnImprimirClick);
}

// --- installation ---------------------------------------------------------------------------------------

namespace {

// "Nova": a new purchase; "Alterar": the browse's current purchase (its id passed to the window); the sale
// browse's own entry invoice and customer return (`prepara` sets the window's kind).
// The purchase window on `idNFCompra` (0: a new one), the list read again after; the window's answer.
int AbreNota(TFormBrowse &janela, int idNFCompra, const std::function<void(TFormNFCompra &)> &prepara = {})
{
    TFormNFCompra form(*shared::ConexaoPrincipal, &janela);
    // The id travels in Tag, where 0 stands for a new purchase; Aplica of the delivery address
    // reads it that way too.
    form.Tag = idNFCompra;
    form.filtrosBrowse = janela.Filtro.getFiltros_Relatorios();
    // Runs before FormShow, so the kind of document is known when the window loads.
    if (prepara)
        prepara(form);
    // the registrations copied between customers and suppliers (each asks first)
    form.copiaClienteParaFornecedor = [&form] {
        return shared::CopiaClienteParaFornecedor(form.iid_cliente, true);
    };
    form.copiaFornecedorParaCliente = [&form] {
        const int idFornec = form.dados.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
        if (idFornec > 0)
            form.iid_cliente = shared::CopiaFornecedorParaCliente(idFornec);
    };
    // A window that refuses to load is never shown, and the list is not read again.
    if (!form.FormShow())
        return QDialog::Rejected;
    const int resposta = form.exec();
    janela.Filtra();
    // Reading the list again loses its position, so the altered purchase is looked up. A new one
    // has no id here to search for.
    if (idNFCompra > 0)
        janela.cdsModulo.locate(QStringLiteral("ID_NFCOMPRA"), idNFCompra);
    return resposta;
}

} // namespace

// Opens a new purchase that carries the sale's id; with `parcial` the items are left to the return
// picker. The id and the flag are captured by value and set before the window loads.
void AbreDevolucaoDeVenda(TFormBrowse &janela, int idNFVenda, bool parcial)
{
    AbreNota(janela, 0, [idNFVenda, parcial](TFormNFCompra &f) {
        f.ID_NFDevolucaoVenda = idNFVenda;
        f.DevolucaoParcial = parcial;
    });
}

void InstalaNotaFiscalCompra()
{
    shared::RegistraFormulario(QStringLiteral("TFormNFCompra"), [](QWidget *dono) -> QWidget * {
        return new TFormNFCompra(*shared::ConexaoPrincipal, dono);
    });
    // "Novo": purchases one after another, a blank one after each saved, until one is cancelled; the list
    // shows its last row after each
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovaNFCClick"), [](TFormBrowse &janela) {
        for (;;) {
            const int resposta = AbreNota(janela, 0);
            // AbreNota has just filtered the list, but a new purchase may fall outside the
            // filters, so all records are read before going to the last.
            janela.LeTodosRegistros();
            if (janela.cdsModulo.active() && !janela.cdsModulo.isEmpty())
                janela.cdsModulo.last();
            if (resposta != QDialog::Accepted)
                break;
        }
    });
    // the sale browse's "Nota Fiscal de entrada" and "Nota Fiscal de Devolução de Venda": a new purchase window
    // as the store's own entry invoice (a customer's return besides), the feature's use recorded afterwards
    const auto entrada = [](bool devolucao) {
        // The flag is captured by value, since the registered handler outlives the function that
        // installs it.
        return [devolucao](TFormBrowse &janela) {
            AbreNota(janela, 0, [devolucao](TFormNFCompra &f) {
                f.bNotaFiscal = true;
                f.bDevolucaoVenda = devolucao;
            });
            shared::GravaUsoRecurso(*shared::ConexaoPrincipal, 6, 109);
        };
    };
    RegistraManipuladorBrowse(QStringLiteral("Notadeentrada1Click"), entrada(false));
    RegistraManipuladorBrowse(QStringLiteral("NotaFiscaldeDevoluodeVenda1Click"), entrada(true));
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarNFCClick"), [](TFormBrowse &janela) {
        const auto *id = janela.cdsModulo.active() && !janela.cdsModulo.isEmpty()
                             ? janela.cdsModulo.findField(QStringLiteral("ID_NFCOMPRA"))
                             : nullptr;
        // With no current row, a null id or an id of 0 nothing opens; passing 0 on would start a
        // new purchase instead of an alteration.
        if (id && !id->isNull() && id->asInteger() > 0)
            AbreNota(janela, id->asInteger());
    });
}

// "&Marketplace" only for a presence indicator that allows an intermediary (1, 2, 3 or 9).
void TFormNFCompra::dbcbxIND_PRESChange()
{
    bitBtnMarketplace->setEnabled(purchase::IndicadorPresencaValido(dbcbxIND_PRES->currentText()));
}

void TFormNFCompra::bitBtnMarketplaceClick()
{
    sale::TFormNFeIntermediador d(m_conexao, this);
    d.executaDialogo = executaDialogo;
    d.FInd_Intermed = dados.CampoCabecalho("IND_INTERMED");
    d.FID_Intermed = dados.CampoCabecalho("ID_INTERMED").toInt();
    d.FormShow();
    executaDialogo(d);
    bool ok = false;
    // Text that is not a number is stored as null, while "0" is a valid choice and stays 0. The
    // intermediary's id differs: there 0 means none and becomes null.
    const int indicador = d.FInd_Intermed.trimmed().toInt(&ok);
    dados.GravaCampoCabecalho("IND_INTERMED", ok ? QVariant(indicador) : QVariant());
    dados.GravaCampoCabecalho("ID_INTERMED", d.FID_Intermed > 0 ? QVariant(d.FID_Intermed) : QVariant());
}

// Null except while the button's click is running, because the picker is destroyed at its end.
purchase_returns::TFormNFCompra_Pesquisa_Devolucao *TFormNFCompra::PesquisaDevolucao() const
{
    return devolucaoVenda->PesquisaDevolucao();
}

TFormNFCompra_Pesquisa_Origem *TFormNFCompra::PesquisaOrigem() const
{
    return itens->PesquisaOrigem();
}

void TFormNFCompra::CalculaImpostosTela()
{
    // Copied from the screen before the calculation, so that the rules work with the CFOP the user
    // sees.
    dados.estado.EditCFOP = natureza->EditCFOP->text().trimmed();
    purchase::CalculaImpostos(dados, m_conexao);
    // The sections are updated after the calculation because they show or enable fields according
    // to its result.
    totais->HabilitaBases();
    transporte->MostraTipoFrete();
    // A document without value pays nothing: form 1, plan 1, the choice locked; once it has a value the
    // choice is open again unless the nature fixes it.
    if (dados.estado.pagamentoSemValor) {
        fatura->TravaPagamento(true);
        m_pagamentoTravadoSemValor = true;
    } else if (m_pagamentoTravadoSemValor) {
        // The flag remembers that the lock came from a document without value. Without it, each
        // recalculation would also open a choice locked for another reason.
        m_pagamentoTravadoSemValor = false;
        fatura->HabilitaSelecao(!NaturezaFixaPagamento(natureza->NaturezaAtual().gfr));
    }
}

void TFormNFCompra::BitBtnNFeAjusteClick()
{
    // Ignored while the window is still loading or already closing.
    if (bshowing || m_fechando)
        return;
    TFNFCompraAjuste ajuste(this, m_conexao);
    // Deleting makes sense only for an adjustment already recorded, which is the case when the
    // header has its id.
    ajuste.btnExcluir->setEnabled(dados.CampoCabecalho("INFFISCO_ID_NFCCOMPL").toInt() > 0);
    // the choice the invoice holds (made earlier in this window or recorded with it) is shown again
    ajuste.MostraEscolhida(dados.CampoCabecalho("INFFISCO_ID_NFVENDA").toInt(),
                           dados.CampoCabecalho("FINALIDADE").toInt(),
                           dados.CampoCabecalho("INFFISCO_INF_ADIC"));
    const int resultado = executaDialogo(ajuste);
    // OK stores the choice in the header, Abort is the dialog's answer for deleting, and any other
    // answer leaves the invoice as it was.
    switch (resultado) {
    case platform::ui::mrOk:
        idNFVendaAjuste = ajuste.IdNFVenda();
        dados.GravaCampoCabecalho("INFFISCO_INF_ADIC", ajuste.InformacaoFisco());
        // The column takes null instead of 0 when no sale is linked, while idNFVendaAjuste itself
        // keeps the 0.
        dados.GravaCampoCabecalho("INFFISCO_ID_NFVENDA",
                                  idNFVendaAjuste > 0 ? QVariant(idNFVendaAjuste) : QVariant());
        dados.GravaCampoCabecalho("FINALIDADE", ajuste.Finalidade());
        break;
    case platform::ui::mrAbort:
        // the link and the fiscal information go together or not at all
        if (!purchase::ExcluiAjusteNFCompra(m_conexao, dados.CampoCabecalho("INFFISCO_ID_NFCCOMPL").toInt(),
                                            dados.CampoCabecalho("INFFISCO_ID_NFEFISCO").toInt())) {
            // When the deletion fails the header keeps its values, so the window still shows the
            // adjustment that the database holds.
            shared::MostraMensagem(purchase::kMsgNaoFoiPossivelExcluir, platform::MessageKind::Warning);
            break;
        }
        // Cleared only after the database has deleted the adjustment, so that a later save does
        // not bring the old link back.
        idNFVendaAjuste = 0;
        dados.GravaCampoCabecalho("INFFISCO_ID_NFVENDA", QVariant());
        dados.GravaCampoCabecalho("INFFISCO_INF_ADIC", QVariant());
        dados.GravaCampoCabecalho("FINALIDADE", 0);
        break;
    default:
        break;
    }
}

} // namespace tavil::backoffice::purchase_form
