#include "backoffice/documents/purchase/ui/form_nfcompra.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/lines/query_binding.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchase_form {

using platform::dataset::GridColumn;

namespace {

constexpr int kAberta = 127;
constexpr int kLargura = 785;
constexpr int kAltura = 730;
const QColor kCorFundo(0xEB, 0xEB, 0xEB);    // 15461355
const QColor kCorDestaque(0x00, 0x80, 0xC0); // 12615680

const QString kNaoDisponivel = shared::kTextoNaoDisponivel;

QPushButton *BotaoIndisponivel(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setEnabled(false);
    b->setToolTip(kNaoDisponivel);
    return b;
}

platform::ui::DBEdit *Edit(const QString &nome, const QString &campo, platform::dataset::DataSource *ds,
                           QWidget *pai, int x, int y, int largura)
{
    auto *e = new platform::ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(campo);
    e->setGeometry(x, y, largura, 21);
    return e;
}

QLabel *Rotulo(const QString &texto, QWidget *pai, int x, int y)
{
    auto *l = new QLabel(texto, pai);
    l->move(x, y);
    return l;
}

QLineEdit *Exibicao(const QString &nome, QWidget *pai, int x, int y, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setEnabled(false);
    e->setGeometry(x, y, largura, 21);
    return e;
}

} // namespace

TSecaoNFCompra::TSecaoNFCompra(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent)
    : QFrame(parent), m_fechada(alturaFechada)
{
    setObjectName(nome);
    shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape") + nome.mid(5));
    shape->setFrameShape(QFrame::Box);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    rotulo = new QLabel(titulo, this);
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
    corpo->move(0, 20);
}

TFormNFCompra::TFormNFCompra(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), dados(conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormNFCompra"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Compra"));
    agora = [this] { return shared::LeDataHoraServidor(&m_conexao, u'T').toDateTime(); };
    abreAjuda = [](const QString &topico) { return shared::AbreAjuda(topico); };
    perguntaNumeroSerie = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Nova Série/Modelo"),
                                                QStringLiteral("Informe o número inicial \npara a emissão de "
                                                               "nota fiscal"),
                                                QLineEdit::Normal, QStringLiteral("0"), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    dsNFCompra = new platform::dataset::DataSource(this);
    dsNFCompra->setDataSet(&dados.CDSNFCOMPRA());
    dsNFC_Item = new platform::dataset::DataSource(this);
    dsNFC_Item->setDataSet(&dados.cdsNFC_Item);
    dsFornecedor = new platform::dataset::DataSource(this);
    dsFornecedor->setDataSet(&cdsFornecedor);
    dsPagamentos = new platform::dataset::DataSource(this);
    dsPagamentos->setDataSet(&dados.cdsPagamentos());
    MontaTela();
    // FormCreate: every section starts closed.
    resize(kLargura, kAltura);
    for (TSecaoNFCompra *s :
         {PanelDestinatario, PanelCalculoImp, PanelDadosTransportadora, PanelFatura, PanelDadosAdicionais}) {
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
    qApp->removeEventFilter(this);
}

void TFormNFCompra::MontaTela()
{
    setFixedSize(kLargura, kAltura);
    auto secao = [this](const char *nome, const QString &titulo, int fechada) {
        auto *s = new TSecaoNFCompra(QString::fromLatin1(nome), titulo, fechada, this);
        m_secoes << s;
        if (s->botao)
            connect(s->botao, &QToolButton::clicked, this, [this, s] {
                AlternaSecaoExclusiva(s);
                if (s == PanelDadosAdicionais && s->aberta())
                    s->corpo->findChild<QTextEdit *>(QStringLiteral("dbredtINF_COMP_EDIT"))->setFocus();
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

    // Emitter and number.
    QWidget *c = PanelEmitente->corpo;
    c->resize(kLargura - 4, 70);
    Rotulo(QStringLiteral("Natureza da operação"), c, 4, 0);
    EditNatOperacao = new QLineEdit(c);
    EditNatOperacao->setObjectName(QStringLiteral("EditNatOperacao"));
    EditNatOperacao->setGeometry(4, 16, 260, 21);
    Rotulo(QStringLiteral("Comprador"), c, 270, 0);
    dblComprador = new QComboBox(c);
    dblComprador->setObjectName(QStringLiteral("dblComprador"));
    dblComprador->setGeometry(270, 16, 160, 21);
    Rotulo(QStringLiteral("Chave de acesso"), c, 4, 44);
    C4DBEditNFE_ORIGEM =
        Edit(QStringLiteral("C4DBEditNFE_ORIGEM"), QStringLiteral("NFE_ORIGEM"), dsNFCompra, c, 110, 42, 320);
    PanelNumero = new QWidget(c);
    PanelNumero->setObjectName(QStringLiteral("PanelNumero"));
    PanelNumero->setGeometry(440, 0, 340, 70);
    auto *rNumero = Rotulo(QStringLiteral("Número"), PanelNumero, 0, 0);
    rNumero->setObjectName(QStringLiteral("LabelNumeroNF"));
    C4DBEditNF_NUMERO = Edit(QStringLiteral("C4DBEditNF_NUMERO"), QStringLiteral("NF_NUMERO"), dsNFCompra,
                             PanelNumero, 0, 16, 100);
    C4DBEditNF_NUMERO->setMaxLength(9);
    auto *rSerie = Rotulo(QStringLiteral("Série"), PanelNumero, 106, 0);
    rSerie->setObjectName(QStringLiteral("LabelSerie"));
    DBEditNF_SERIE = Edit(QStringLiteral("DBEditNF_SERIE"), QStringLiteral("NF_SERIE"), dsNFCompra,
                          PanelNumero, 106, 16, 50);
    DBEditNF_SERIE->setMaxLength(3);
    auto *rModelo = Rotulo(QStringLiteral("Modelo"), PanelNumero, 162, 0);
    rModelo->setObjectName(QStringLiteral("LabelModelo"));
    C4DBEditNF_MODELO = Edit(QStringLiteral("C4DBEditNF_MODELO"), QStringLiteral("NF_MODELO"), dsNFCompra,
                             PanelNumero, 162, 16, 40);
    C4DBEditNF_MODELO->setMaxLength(2);
    LabelSerieModelo = Rotulo(QStringLiteral("Série/Modelo"), PanelNumero, 0, 0);
    LabelSerieModelo->setObjectName(QStringLiteral("LabelSerieModelo"));
    LabelSerieModelo->setMinimumWidth(120);
    LabelSerieModelo->hide();
    LabelNumeroNotaFiscal = Rotulo(QString(), PanelNumero, 0, 18);
    LabelNumeroNotaFiscal->setObjectName(QStringLiteral("LabelNumeroNotaFiscal"));
    LabelNumeroNotaFiscal->setMinimumWidth(160);
    LabelNumeroNotaFiscal->hide();
    lblAmbiente = Rotulo(QString(), PanelNumero, 0, 44);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    lblAmbiente->setMinimumWidth(200);
    lblAmbiente->hide();
    dblSerieModelo = new QComboBox(PanelNumero);
    dblSerieModelo->setObjectName(QStringLiteral("dblSerieModelo"));
    dblSerieModelo->setGeometry(170, 16, 100, 21);
    dblSerieModelo->hide();

    // Supplier and dates.
    c = PanelDestinatario->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    PanelFornecedor = new QWidget(c);
    PanelFornecedor->setObjectName(QStringLiteral("PanelFornecedor"));
    PanelFornecedor->setGeometry(4, 0, 380, 24);
    EditFornecedor = new QLineEdit(PanelFornecedor);
    EditFornecedor->setObjectName(QStringLiteral("EditFornecedor"));
    EditFornecedor->setGeometry(0, 1, 320, 21);
    EditFornecedor->setPlaceholderText(QStringLiteral("Código, telefone, CPF/CNPJ ou nome"));
    auto *procura = new QToolButton(PanelFornecedor);
    procura->setObjectName(QStringLiteral("SpeedButtonProcuraFornecedor"));
    procura->setText(QStringLiteral("..."));
    procura->setGeometry(324, 1, 24, 21);
    auto *menu = new QMenu(procura);
    menu->setObjectName(QStringLiteral("PopupMenuPesquisaFornecedor"));
    auto *grupo = new QActionGroup(menu);
    auto item = [&](const char *nome, const QString &texto) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(true);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this] { PesquisaFornecedor(); });
        return a;
    };
    mniCampoInteiro = item("CampoInteiro1", QStringLiteral("Campo inteiro"));
    mniComecandoCom = item("ComecandoCom1", QStringLiteral("Começando com"));
    mniContendo = item("Contendo1", QStringLiteral("Contendo"));
    mniComecandoCom->setChecked(true);
    connect(procura, &QToolButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
    DBGridFornecedor = new platform::ui::DBGrid(PanelFornecedor);
    DBGridFornecedor->setObjectName(QStringLiteral("DBGridFornecedor"));
    DBGridFornecedor->setDataSource(dsFornecedor);
    DBGridFornecedor->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 270},
                                  GridColumn{QStringLiteral("ID_FORNEC"), QStringLiteral("Código"), 60}});
    DBGridFornecedor->setGeometry(0, 23, 376, 73);
    DBGridFornecedor->hide();
    shared::EscolheNaLista(DBGridFornecedor, [this] { EscolheFornecedorDaLista(); });
    btnFornecedorAlterar = new QPushButton(QStringLiteral("Alterar cadastro"), c);
    btnFornecedorAlterar->setObjectName(QStringLiteral("btnFornecedorAlterar"));
    btnFornecedorAlterar->setGeometry(390, 1, 110, 22);
    btnFornecedorAlterar->setEnabled(false);
    connect(btnFornecedorAlterar, &QPushButton::clicked, this, &TFormNFCompra::btnFornecedorAlterarClick);
    connect(EditFornecedor, &QLineEdit::textChanged, this,
            [this](const QString &t) { btnFornecedorAlterar->setEnabled(!t.isEmpty()); });
    auto *novo = BotaoIndisponivel(QStringLiteral("BitBtnNovoFornecedor"), QStringLiteral("Novo"), c);
    novo->setGeometry(505, 1, 60, 22);
    Rotulo(QStringLiteral("Emissão"), c, 580, 0);
    DBEditDT_EMISSAO =
        Edit(QStringLiteral("DBEditDT_EMISSAO"), QStringLiteral("DT_EMISSAO"), dsNFCompra, c, 630, 0, 90);
    Rotulo(QStringLiteral("Entrada"), c, 580, 26);
    DBEditDT_ENTRADA =
        Edit(QStringLiteral("DBEditDT_ENTRADA"), QStringLiteral("DT_ENTRADA"), dsNFCompra, c, 630, 26, 90);
    DBEditHR_ENTRADA =
        Edit(QStringLiteral("DBEditHR_ENTRADA"), QStringLiteral("HR_ENTRADA"), dsNFCompra, c, 724, 26, 50);
    EditCNPJ = Exibicao(QStringLiteral("EditCNPJ"), c, 4, 60, 140);
    EditEndereco = Exibicao(QStringLiteral("EditEndereco"), c, 150, 60, 260);
    EditCidade = Exibicao(QStringLiteral("EditCidade"), c, 416, 60, 150);
    EditUF = Exibicao(QStringLiteral("EditUF"), c, 570, 60, 30);

    // Items.
    c = PanelDadosProdutos->corpo;
    DBGridListaProdutos = new platform::ui::DBGrid(c);
    DBGridListaProdutos->setObjectName(QStringLiteral("DBGridListaProdutos"));
    DBGridListaProdutos->setDataSource(dsNFC_Item);
    DBGridListaProdutos->setColumns(
        {GridColumn{QStringLiteral("NUM_ITEM"), QStringLiteral("Item"), 35},
         GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
         GridColumn{QStringLiteral("QTD_ITEM"), QStringLiteral("Qtd."), 70},
         GridColumn{QStringLiteral("VLR_UNIT"), QStringLiteral("Unitário"), 90},
         GridColumn{QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 90}});
    BitBtnIncluir = BotaoIndisponivel(QStringLiteral("BitBtnIncluir"), QStringLiteral("&Incluir"), c);
    BitBtnAlterar = BotaoIndisponivel(QStringLiteral("BitBtnAlterar"), QStringLiteral("&Alterar"), c);
    BitBtnExcluir = BotaoIndisponivel(QStringLiteral("BitBtnExcluir"), QStringLiteral("&Excluir"), c);

    // Totals, transport, billing, additional data.
    c = PanelCalculoImp->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    PanelTotal = new QWidget(PanelCalculoImp);
    PanelTotal->setObjectName(QStringLiteral("PanelTotal"));
    PanelTotal->setGeometry(4, 19, kLargura - 12, 34);
    Rotulo(QStringLiteral("Valor total da nota"), PanelTotal, 4, 8);
    Edit(QStringLiteral("DBEditVLR_TOTAL"), QStringLiteral("VLR_TOTAL"), dsNFCompra, PanelTotal, 120, 6, 110)
        ->setReadOnly(true);
    Rotulo(QStringLiteral("Base de cálculo do ICMS"), c, 4, 40);
    Edit(QStringLiteral("DBEditBASEICMS"), QStringLiteral("BASEICMS"), dsNFCompra, c, 150, 38, 100);
    c = PanelDadosTransportadora->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    Rotulo(QStringLiteral("Espécie"), c, 4, 40);
    Edit(QStringLiteral("DBEditESPECIE"), QStringLiteral("ESPECIE"), dsNFCompra, c, 60, 38, 120);
    Rotulo(QStringLiteral("Marca"), c, 190, 40);
    Edit(QStringLiteral("DBEditMARCA"), QStringLiteral("MARCA"), dsNFCompra, c, 240, 38, 120);
    c = PanelFatura->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    DBGridPagamentos = new platform::ui::DBGrid(c);
    DBGridPagamentos->setObjectName(QStringLiteral("DBGridPagamentos"));
    DBGridPagamentos->setDataSource(dsPagamentos);
    DBGridPagamentos->setColumns(
        {GridColumn{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Forma"), 200},
         GridColumn{QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90}});
    DBGridPagamentos->setGeometry(4, 4, 320, 96);
    PanelParcelas = new QWidget(c);
    PanelParcelas->setObjectName(QStringLiteral("PanelParcelas"));
    PanelParcelas->setGeometry(330, 4, kLargura - 340, 96);
    Rotulo(QStringLiteral("Parcelas"), PanelParcelas, 0, 0);
    c = PanelDadosAdicionais->corpo;
    c->resize(kLargura - 4, kAberta - 20);
    auto *fixa = new QTextEdit(c);
    fixa->setObjectName(QStringLiteral("dbredtINF_COMP_FIXA"));
    fixa->setReadOnly(true);
    fixa->setGeometry(4, 2, 380, 100);
    fixa->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
    auto *edita = new QTextEdit(c);
    edita->setObjectName(QStringLiteral("dbredtINF_COMP_EDIT"));
    edita->setGeometry(390, 2, 385, 100);
    edita->setTabChangesFocus(true);
    edita->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
    fixa->setTabChangesFocus(true);

    // The bar of the window's foot.
    dbcbxIND_PRES = new QComboBox(this);
    dbcbxIND_PRES->setObjectName(QStringLiteral("dbcbxIND_PRES"));
    dbcbxIND_PRES->addItems({QStringLiteral("0 - Não se aplica (ex.: NF complementar ou de ajuste)"),
                             QStringLiteral("1 - Operação Presencial"),
                             QStringLiteral("2 - Operação não presencial, pela Internet"),
                             QStringLiteral("3 - Operação não presencial, Teleatendimento"),
                             QStringLiteral("5 - Operação presencial, fora do estabelecimento;"),
                             QStringLiteral("9 - Operação não presencial, outros.")});
    dbcbxIND_PRES->setGeometry(4, kAltura - 28, 330, 22);
    connect(dbcbxIND_PRES, &QComboBox::activated, this,
            [this](int i) { GravaCabecalho("IND_PRES", dbcbxIND_PRES->itemText(i).left(1)); });
    bitBtnMarketplace = new QPushButton(QStringLiteral("Marketplace"), this);
    bitBtnMarketplace->setObjectName(QStringLiteral("bitBtnMarketplace"));
    shared::RequerFormulario(bitBtnMarketplace, QStringLiteral("TFormCadIntermediador"));
    connect(bitBtnMarketplace, &QPushButton::clicked, this, [this] {
        shared::AbreFormularioRegistrado(QStringLiteral("TFormCadIntermediador"),
                                         shared::TModoAbertura::Modal, this);
    });
    bitBtnMarketplace->setGeometry(340, kAltura - 28, 100, 22);
    BitBtnImprimir = BotaoIndisponivel(QStringLiteral("BitBtnImprimir"), QStringLiteral("Finalizar"), this);
    BitBtnImprimir->setGeometry(kLargura - 110, kAltura - 28, 100, 22);
}

// --- sections -------------------------------------------------------------------------------------------

void TFormNFCompra::AlternaSecao(TSecaoNFCompra *secao)
{
    const bool abrir = !secao->aberta();
    secao->resize(kLargura, abrir ? kAberta : secao->alturaFechada());
    if (secao->botao)
        secao->botao->setText(abrir ? QStringLiteral("-") : QStringLiteral("+"));
    // a closed section still shows its first line (clipped by its height)
    if (secao == PanelCalculoImp) {
        PanelTotal->move(4, abrir ? -92 : 19);
        PanelTotal->setVisible(!abrir);
        secao->corpo->setVisible(abrir);
    }
    if (secao == PanelFatura && abrir)
        DBGridPagamentos->resize(DBGridPagamentos->width(), 96);
    PanelParcelas->setVisible(PanelFatura->aberta());
}

void TFormNFCompra::AlternaSecaoExclusiva(TSecaoNFCompra *secao)
{
    AlternaSecao(secao);
    if (secao->aberta())
        for (TSecaoNFCompra *s : {PanelDestinatario, PanelDadosTransportadora, PanelFatura, PanelCalculoImp,
                                  PanelDadosAdicionais})
            if (s != secao && s->aberta())
                AlternaSecao(s);
    AjustaAlturaItens();
}

void TFormNFCompra::AjustaAlturaItens()
{
    const int rodape = 32;
    int ocupado = rodape;
    for (TSecaoNFCompra *s : m_secoes)
        ocupado += s->height();
    const int livre = kAltura - ocupado;
    PanelDadosProdutos->resize(kLargura, PanelDadosProdutos->height() + livre);
    // place the sections top to bottom; the items take what is left
    int y = 0;
    for (TSecaoNFCompra *s : m_secoes) {
        s->move(0, y);
        s->shape->setGeometry(0, 0, s->width(), s->height());
        y += s->height();
    }
    QWidget *c = PanelDadosProdutos->corpo;
    const int h = PanelDadosProdutos->height() - 20;
    c->resize(kLargura - 4, h);
    DBGridListaProdutos->setGeometry(4, 0, kLargura - 12, std::max(0, h - 28));
    BitBtnIncluir->setGeometry(kLargura - 250, h - 25, 75, 22);
    BitBtnAlterar->setGeometry(kLargura - 170, h - 25, 75, 22);
    BitBtnExcluir->setGeometry(kLargura - 90, h - 25, 75, 22);
}

void TFormNFCompra::DestacaSecao(TSecaoNFCompra *secao)
{
    m_destacada = secao;
    for (TSecaoNFCompra *s : m_secoes) {
        QPalette p = s->shape->palette();
        p.setColor(QPalette::WindowText, s == secao ? kCorDestaque : kCorFundo);
        s->shape->setPalette(p);
        s->shape->setProperty("destacada", s == secao);
    }
}

TSecaoNFCompra *TFormNFCompra::SecaoDe(QWidget *w) const
{
    for (; w && w != this; w = w->parentWidget())
        if (auto *s = dynamic_cast<TSecaoNFCompra *>(w))
            return s;
    return nullptr;
}

void TFormNFCompra::EntraNaSecao(TSecaoNFCompra *secao, QWidget *foco)
{
    if (!secao)
        return;
    if (secao->botao && foco != secao->botao && !secao->aberta() &&
        (secao == PanelDestinatario || secao == PanelDadosTransportadora || secao == PanelFatura ||
         secao == PanelDadosAdicionais))
        AlternaSecaoExclusiva(secao);
    DestacaSecao(secao);
}

// --- opening --------------------------------------------------------------------------------------------

bool TFormNFCompra::FormShow()
{
    bshowing = true;
    dados.NovaNota();
    {
        platform::db::Query q(m_conexao, QStringLiteral("select first 1 UF, ID_CIDADE from V_EMITENTE"));
        q.open();
        ufEmitente = q.eof() ? QString() : q.field(QStringLiteral("UF")).asString();
    }
    auto &h = dados.CDSNFCOMPRA();
    h.edit();
    const QDateTime agoraServidor = agora();
    h.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(agoraServidor.date(), QTime(0, 0)));
    h.fieldByName(QStringLiteral("DT_ENTRADA")).setValue(agoraServidor);
    h.fieldByName(QStringLiteral("HR_ENTRADA"))
        .setValue(QTime(agoraServidor.time().hour(), agoraServidor.time().minute()));
    h.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
    h.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("1"));
    h.fieldByName(QStringLiteral("PROD_REV")).setAsString(QStringLiteral("N"));
    h.fieldByName(QStringLiteral("IMPORTADO_XML")).setAsString(QStringLiteral("N"));
    h.fieldByName(QStringLiteral("IND_PRES")).setAsString(QStringLiteral("1"));
    h.fieldByName(QStringLiteral("ENDERECO_ENTREGA")).setAsString(QStringLiteral("N"));
    dbcbxIND_PRES->setCurrentIndex(1);
    EditNatOperacao->setText(shared::UltimaNaturezaOperacao(QStringLiteral("NFCOMPRA")));
    // buyers
    {
        platform::db::Query q(
            m_conexao,
            QStringLiteral(
                "select VFC.ID_FUNCIONARIO, VFC.NOME from V_FUNC_COMPRADOR VFC order by VFC.NOME"));
        dblComprador->addItem(QString(), 0);
        for (q.open(); !q.eof(); q.next())
            dblComprador->addItem(q.field(QStringLiteral("NOME")).asString(),
                                  q.field(QStringLiteral("ID_FUNCIONARIO")).asInteger());
        const int i = dblComprador->findData(int(shared::CodigoFuncionarioLogado));
        dblComprador->setCurrentIndex(i > 0 ? i : 0);
    }
    if (bNotaFiscal)
        ConfiguraNotaFiscalPropria();
    CarregaEstadoEmpresa();
    bshowing = false;
    (bNotaFiscal ? static_cast<QWidget *>(EditFornecedor) : static_cast<QWidget *>(C4DBEditNF_NUMERO))
        ->setFocus();
    return true;
}

void TFormNFCompra::PreencheSeriesProprias(bool soModelo55)
{
    const bool homologacao =
        shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE")) == QLatin1String("2");
    QString sql =
        QStringLiteral("select ID_SERMOD, NF_SERIE, NF_MODELO, coalesce(NF_PROXIMA, 0) as NF_PROXIMA, "
                       "NF_SERIE || '/' || NF_MODELO as SERIEMODELO from TB_NFVENDA_GEN_ID");
    if (soModelo55)
        sql += homologacao
                   ? QStringLiteral(" where NF_SERIE = '99' and NF_MODELO = '55'")
                   : QStringLiteral(" where NF_STATUS = 'A' and NF_MODELO = '55' and NF_SERIE <> '99'");
    sql += QStringLiteral(" order by NF_SERIE");
    items::CarregaDataSet(m_conexao, CDSNFVENDA_GEN_ID, sql, {});
    dblSerieModelo->clear();
    for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
        dblSerieModelo->addItem(CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("SERIEMODELO")).asString(),
                                CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger());
    CDSNFVENDA_GEN_ID.first();
}

void TFormNFCompra::ConfiguraNotaFiscalPropria()
{
    bNotaFiscal = true;
    lblAmbiente->show();
    LabelNumeroNotaFiscal->show();
    LabelSerieModelo->show();
    for (const char *nome : {"LabelNumeroNF", "LabelSerie", "LabelModelo"})
        PanelNumero->findChild<QLabel *>(QString::fromLatin1(nome))->hide();
    C4DBEditNF_NUMERO->hide();
    DBEditNF_SERIE->hide();
    C4DBEditNF_MODELO->hide();
    C4DBEditNF_MODELO->setEnabled(false);
    setWindowTitle(QStringLiteral("Nota Fiscal de Entrada"));
    int proxima = 0;
    if (Tag == 0) {
        GravaCabecalho("NF_NUMERO", 0);
        GravaCabecalho("NF_MODELO", QStringLiteral("55"));
        PreencheSeriesProprias(true);
        if (CDSNFVENDA_GEN_ID.recordCount() == 1) {
            dblSerieModelo->setCurrentIndex(0);
            LabelSerieModelo->setText(
                CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("SERIEMODELO")).asString());
            GravaCabecalho("NF_SERIE", CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_SERIE")).asString());
            proxima = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger();
            GravaCabecalho("NF_NUMERO", proxima);
        } else {
            dblSerieModelo->setCurrentIndex(-1);
        }
    }
    LabelNumeroNotaFiscal->setText(sale_form::RotuloNumeroNF(proxima));
    const QString ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"));
    const bool homologacao = ambiente == QLatin1String("2");
    lblAmbiente->setText(homologacao ? QStringLiteral("Ambiente: Homologação")
                                     : QStringLiteral("Ambiente: Produção"));
    const QColor cor = homologacao ? QColor(Qt::red) : QColor(Qt::darkGreen);
    for (QLabel *l : {lblAmbiente, LabelNumeroNotaFiscal, LabelSerieModelo, PanelDestinatario->rotulo,
                      PanelDadosProdutos->rotulo, PanelCalculoImp->rotulo, PanelFatura->rotulo,
                      PanelDadosTransportadora->rotulo, PanelDadosAdicionais->rotulo}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
}

QString TFormNFCompra::Cabecalho(const char *campo) const
{
    auto &h = const_cast<purchase::TDadosNFCompra &>(dados).CDSNFCOMPRA();
    const auto &f = h.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString();
}

void TFormNFCompra::GravaCabecalho(const char *campo, const QVariant &valor)
{
    auto &h = dados.CDSNFCOMPRA();
    if (h.state() == platform::dataset::DataSetState::Browse)
        h.edit();
    h.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

void TFormNFCompra::CarregaEstadoEmpresa()
{
    platform::db::Query q(m_conexao, QStringLiteral("select first 1 ID_CIDADE from V_EMITENTE"));
    q.open();
    sEstado = q.eof() ? QString() : shared::UFDaCidade(q.field(QStringLiteral("ID_CIDADE")).asString());
}

// --- supplier -------------------------------------------------------------------------------------------

std::optional<TModoPesquisa> TFormNFCompra::ModoPesquisa() const
{
    if (mniCampoInteiro->isChecked())
        return TModoPesquisa::CampoInteiro;
    if (mniContendo->isChecked())
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TFormNFCompra::MostraGradeFornecedor(bool sim)
{
    DBGridFornecedor->setVisible(sim);
    PanelFornecedor->resize(PanelFornecedor->width(), sim ? EditFornecedor->height() + 76 : 24);
    if (sim)
        PanelFornecedor->raise();
}

void TFormNFCompra::EscolheFornecedorAtual()
{
    const int id = cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString());
    EditFornecedor->setProperty("Tag", id);
    GravaCabecalho("ID_FORNEC", id);
    auto texto = [this](const char *campo) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    };
    EditCNPJ->setText(texto("CNPJ"));
    EditEndereco->setText(texto("DESC_END_COMPLETO"));
    EditCidade->setText(texto("CIDADE"));
    EditUF->setText(texto("UF"));
}

void TFormNFCompra::EscolheFornecedorDaLista()
{
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asString());
    EditFornecedor->setProperty("Tag", 0);
    // Leaving the section runs its exit step already when the focus moved on; otherwise it runs here.
    if (PesquisaFornecedor() && DBGridFornecedor->isVisible())
        PanelFornecedorExit();
}

bool TFormNFCompra::PesquisaFornecedor(bool nomeFantasia)
{
    const QString texto = EditFornecedor->text();
    if (texto.isEmpty())
        return false;
    TOpcoesPesquisaFornecedor op;
    op.modo = ModoPesquisa();
    op.tagId = EditFornecedor->property("Tag").toInt();
    op.nomeFantasia = nomeFantasia;
    op.modelo = Cabecalho("NF_MODELO");
    op.chaveOrigem = Cabecalho("NFE_ORIGEM");
    const TPesquisaPainel p = MontaPesquisaFornecedor(texto, op);
    if (p.textoEdit != texto)
        EditFornecedor->setText(p.textoEdit);
    MostraGradeFornecedor(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    items::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    cdsFornecedor.first();
    const QString atual = EditFornecedor->text();
    auto campo = [this](const char *c) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString();
    };
    const bool temLinha = !cdsFornecedor.isEmpty();
    TFornecedorPesquisado linha;
    if (temLinha)
        linha = {cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger(), campo("NOME"),
                 campo("FONE_COMER"), campo("FONE_FAX"), campo("CNPJ")};
    if (temLinha && FornecedorCorresponde(atual, linha)) {
        EscolheFornecedorAtual();
        if (!bXML &&
            VerificaNFDuplicada(Cabecalho("NF_NUMERO"), Cabecalho("NF_SERIE"), Cabecalho("NF_MODELO"),
                                QString::number(linha.id), Cabecalho("ID_NFCOMPRA"))) {
            EditFornecedor->setFocus();
            return false;
        }
        DBEditDT_EMISSAO->setFocus();
        return true;
    }
    if (!temLinha || !linha.nome.toUpper().contains(atual.toUpper()))
        EditFornecedor->selectAll();
    else if (DBGridFornecedor->isVisible())
        DBGridFornecedor->setFocus();
    return false;
}

void TFormNFCompra::PanelFornecedorExit()
{
    if (m_fechando)
        return;
    const QString texto = EditFornecedor->text().trimmed();
    if (texto.isEmpty()) {
        for (QLineEdit *e : {EditCNPJ, EditEndereco, EditCidade, EditUF})
            e->clear();
        MostraGradeFornecedor(false);
        return;
    }
    auto nomeAtual = [this] {
        return cdsFornecedor.active() && !cdsFornecedor.isEmpty()
                   ? cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString()
                   : QString();
    };
    if (EditFornecedor->property("Tag").toInt() <= 0) {
        if (texto.toUpper() != nomeAtual().toUpper()) {
            const TPesquisaPainel p = MontaLigacaoFornecedor(texto);
            items::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
            for (cdsFornecedor.first(); !cdsFornecedor.eof(); cdsFornecedor.next())
                if (nomeAtual().startsWith(texto, Qt::CaseInsensitive))
                    break;
            if (cdsFornecedor.eof())
                cdsFornecedor.first();
            else
                EditFornecedor->setText(nomeAtual());
        }
        if (!nomeAtual().isEmpty() && nomeAtual().trimmed().contains(texto, Qt::CaseInsensitive)) {
            EscolheFornecedorAtual();
        } else {
            iid_cliente = ClientePorDocumento(m_conexao, texto);
            shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado"),
                                   platform::MessageKind::Information);
            if (iid_cliente > 0 && copiaClienteParaFornecedor) {
                const int novo = copiaClienteParaFornecedor();
                if (novo > 0) {
                    EditFornecedor->setText(QString::number(novo));
                    EditFornecedor->setProperty("Tag", 0);
                    PesquisaFornecedor();
                    if (!cdsFornecedor.isEmpty())
                        return PanelFornecedorExit();
                }
            }
            MostraGradeFornecedor(false);
            return;
        }
    } else {
        GravaCabecalho("ID_FORNEC", EditFornecedor->property("Tag").toInt());
    }
    CarregaEstadoEmpresa();
    if (VerificaNFDuplicada(Cabecalho("NF_NUMERO"), Cabecalho("NF_SERIE"), Cabecalho("NF_MODELO"),
                            Cabecalho("ID_FORNEC"), Cabecalho("ID_NFCOMPRA"))) {
        EditFornecedor->setFocus();
        return;
    }
    if (ID_NFDevolucaoVenda == 0)
        iid_cliente = 0;
    if (Cabecalho("NF_NUMERO").toInt() == 0 || bNotaFiscal) {
        TFornecedorParte parte{cdsFornecedor.fieldByName(QStringLiteral("CNPJ")).asString(), nomeAtual(),
                               cdsFornecedor.fieldByName(QStringLiteral("INSC_ESTAD")).asString()};
        const QList<int> clientes = ClientesDoFornecedor(m_conexao, parte, 0);
        if (clientes.isEmpty()) {
            if (copiaFornecedorParaCliente)
                copiaFornecedorParaCliente();
            MostraGradeFornecedor(false);
            return;
        }
        iid_cliente = clientes.first();
        if (clientes.size() > 1)
            shared::MostraMensagem(
                QStringLiteral("Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda "
                               "selecionada.\rAltere o fornecedor se necessário."),
                platform::MessageKind::Information);
    }
    MostraGradeFornecedor(false);
}

void TFormNFCompra::btnFornecedorAlterarClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 2) !=
        QLatin1String("11100000")) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return;
    }
    QPointer<QWidget> referencia;
    shared::AbreFormularioRegistrado(QStringLiteral("TFormCadFornecedores"), shared::TModoAbertura::Modal,
                                     this, referencia, Cabecalho("ID_FORNEC").toInt());
}

bool TFormNFCompra::VerificaNFDuplicada(const QString &numero, const QString &serie, const QString &modelo,
                                        const QString &idFornec, const QString &idNFCompra)
{
    return duplicidade.VerificaNFDuplicada(m_conexao, numero, serie, modelo, idFornec, idNFCompra);
}

// --- number ---------------------------------------------------------------------------------------------

bool TFormNFCompra::PanelNumeroExit()
{
    if (m_fechando)
        return true;
    for (auto *e : {C4DBEditNF_NUMERO, DBEditNF_SERIE, C4DBEditNF_MODELO})
        e->updateRecord();
    TEntradaSecaoNumero e;
    e.numero = Cabecalho("NF_NUMERO");
    e.serie = Cabecalho("NF_SERIE");
    e.modelo = Cabecalho("NF_MODELO");
    e.notaNova = Tag == 0;
    e.bNotaFiscal = bNotaFiscal;
    e.bconfirmou_emitir_nfvenda = bconfirmou_emitir_nfvenda;
    e.ambiente = shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE"));
    const TResultadoSecaoNumero r = SaiSecaoNumero(m_conexao, e);
    switch (r.saida) {
    case TSaidaNumero::NumeroVazio:
    case TSaidaNumero::SequenciaRecusada:
        bconfirmou_emitir_nfvenda = false;
        C4DBEditNF_NUMERO->setFocus();
        return false;
    case TSaidaNumero::SequenciaAceita:
        bconfirmou_emitir_nfvenda = true;
        bNFC_Eletronica = true;
        GravaCabecalho("NF_SERIE", r.serie);
        EditFornecedor->setFocus();
        return true;
    default:
        return true;
    }
}

bool TFormNFCompra::ModeloExit()
{
    C4DBEditNF_MODELO->updateRecord();
    if (ModeloValido(Cabecalho("NF_MODELO")))
        return true;
    shared::MostraMensagem(QStringLiteral("Modelo inválido"), platform::MessageKind::Warning);
    C4DBEditNF_MODELO->setFocus();
    return false;
}

void TFormNFCompra::SerieExit()
{
    DBEditNF_SERIE->updateRecord();
    const QString serie = Cabecalho("NF_SERIE");
    const QString nova = SerieSemZeros(serie);
    if (nova != serie)
        GravaCabecalho("NF_SERIE", nova);
}

void TFormNFCompra::dblSerieModeloExit()
{
    if (dblSerieModelo->currentIndex() < 0)
        return;
    const int id = dblSerieModelo->currentData().toInt();
    for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
        if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
            break;
    if (CDSNFVENDA_GEN_ID.eof())
        return;
    if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger() == 0) {
        const std::optional<QString> texto = perguntaNumeroSerie();
        if (GravaNumeroInicialSerie(m_conexao, id, texto.value_or(QString())) != TNumeroInicial::Gravado) {
            dblSerieModelo->setFocus();
            return;
        }
        PreencheSeriesProprias(bNotaFiscal);
        dblSerieModelo->setCurrentIndex(dblSerieModelo->findData(id));
        for (CDSNFVENDA_GEN_ID.first(); !CDSNFVENDA_GEN_ID.eof(); CDSNFVENDA_GEN_ID.next())
            if (CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("ID_SERMOD")).asInteger() == id)
                break;
    }
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerieModelo->setText(dblSerieModelo->currentText());
    const int proxima = CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_PROXIMA")).asInteger();
    LabelNumeroNotaFiscal->setText(sale_form::RotuloNumeroNF(proxima));
    GravaCabecalho("NF_SERIE", CDSNFVENDA_GEN_ID.fieldByName(QStringLiteral("NF_SERIE")).asString());
    GravaCabecalho("NF_NUMERO", proxima);
    if (!bNotaFiscal)
        dblSerieModelo->hide();
}

// --- closing and keys -----------------------------------------------------------------------------------

bool TFormNFCompra::FormCloseQuery()
{
    if (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()) &&
        !dados.cdsNFC_Item.isEmpty()) {
        if (shared::CaixaMensagem(QStringLiteral("Ao fechar a nota as alterações serão perdidas.\r\rDeseja "
                                                 "fechar?\rClique em Não para retornar."),
                                  QStringLiteral("Confirmação"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
            return false;
    }
    if (CadProdImpXML) {
        if (shared::CaixaMensagem(
                QStringLiteral("Foram cadastrados produtos via importação de XML. \r\nEsses "
                               "cadastros permanecerão ativos.\r\n\r\nDeseja fechar?\r\nClique "
                               "em Não para retornar."),
                QStringLiteral("Confirmação"),
                platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes)
            return false;
        shared::RegistraAuditoria(m_conexao,
                                  QStringLiteral("NF compra: ") + Cabecalho("NF_NUMERO") + u'/' +
                                      Cabecalho("NF_SERIE") +
                                      QStringLiteral(" foi abortada após cadastrar produtos via XML."),
                                  shared::VersaoBuildAtual(), 4, shared::CodigoFuncionarioLogado, true);
    }
    bshowing = true;
    m_fechando = true;
    return true;
}

void TFormNFCompra::closeEvent(QCloseEvent *event)
{
    if (!m_fechando && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormNFCompra::keyPressEvent(QKeyEvent *event)
{
    QWidget *foco = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_F1:
        abreAjuda(QStringLiteral("compras.htm"));
        return;
    case Qt::Key_F3:
        PesquisaFornecedor(true);
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QPushButton *>(foco) || qobject_cast<QTextEdit *>(foco) ||
            qobject_cast<platform::ui::DBGrid *>(foco) ||
            (qobject_cast<QLineEdit *>(foco) && !qobject_cast<platform::ui::DBEdit *>(foco)))
            return;
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFormNFCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (evento->type() == QEvent::FocusIn && w && isAncestorOf(w)) {
        EntraNaSecao(SecaoDe(w), w);
        if (w == EditFornecedor || PanelFornecedor->isAncestorOf(w))
            DestacaSecao(PanelDestinatario);
        return false;
    }
    if (evento->type() == QEvent::FocusOut && w && isAncestorOf(w)) {
        QWidget *novo = QApplication::focusWidget();
        auto saiu = [&](QWidget *painel) {
            return painel->isAncestorOf(w) && !(novo && painel->isAncestorOf(novo));
        };
        if (novo && novo->window() == this) {
            if (saiu(PanelFornecedor) && !(novo == DBGridFornecedor))
                PanelFornecedorExit();
            if (w == C4DBEditNF_MODELO && novo != C4DBEditNF_MODELO && !ModeloExit())
                return false;
            if (w == DBEditNF_SERIE)
                SerieExit();
            if (w == dblSerieModelo)
                dblSerieModeloExit();
            if (saiu(PanelNumero))
                PanelNumeroExit();
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == EditFornecedor) {
        if (enter) {
            PesquisaFornecedor();
            return true;
        }
        if (tecla->key() == Qt::Key_F7) {
            AlternaSecaoExclusiva(PanelDestinatario);
            return true;
        }
        if (tecla->key() == Qt::Key_Down) {
            if (DBGridFornecedor->isVisible() && PanelFornecedor->height() > EditFornecedor->height() + 4) {
                DBGridFornecedor->setFocus();
                cdsFornecedor.next();
            } else {
                focusNextChild();
            }
            return true;
        }
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_F3)
            EditFornecedor->setProperty("Tag", 0);
        return false;
    }
    if (objeto == DBGridFornecedor) {
        if (tecla->key() == Qt::Key_Escape) {
            EditFornecedor->setFocus();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete || (tecla->modifiers() & Qt::ControlModifier))
            return true;
        return false;
    }
    if (objeto == DBEditDT_EMISSAO) {
        if (tecla->key() == Qt::Key_F7) {
            AlternaSecaoExclusiva(PanelDestinatario);
            return true;
        }
        if (enter) {
            (PanelDestinatario->aberta() ? static_cast<QWidget *>(DBEditDT_ENTRADA) : BitBtnIncluir)
                ->setFocus();
            return true;
        }
        return false;
    }
    if (objeto == C4DBEditNF_MODELO && enter) {
        EditNatOperacao->setFocus();
        return true;
    }
    if ((objeto == C4DBEditNF_NUMERO || objeto == DBEditNF_SERIE) && !tecla->text().isEmpty() && !enter &&
        tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab && tecla->key() != Qt::Key_Escape) {
        const QChar c = tecla->key() == Qt::Key_Backspace ? QChar(8) : tecla->text().at(0);
        const bool aceita = objeto == C4DBEditNF_NUMERO ? TeclaNumeroAceita(c) : TeclaSerieAceita(c);
        return !aceita;
    }
    return false;
}

// --- installation ---------------------------------------------------------------------------------------

namespace {

// "Nova": a new purchase. "Alterar" stays unavailable until a recorded purchase can be opened.
void NovaNota(TFormBrowse &janela)
{
    TFormNFCompra form(*shared::ConexaoPrincipal, &janela);
    if (!form.FormShow())
        return;
    form.exec();
    janela.Filtra();
}

} // namespace

void InstalaNotaFiscalCompra()
{
    shared::RegistraFormulario(QStringLiteral("TFormNFCompra"), [](QWidget *dono) -> QWidget * {
        return new TFormNFCompra(*shared::ConexaoPrincipal, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovaNFCClick"),
                              [](TFormBrowse &janela) { NovaNota(janela); });
}

} // namespace tavil::backoffice::purchase_form
