#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/rules/impressora_serie.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/price_check_program.h"
#include "backoffice/documents/lines/query_binding.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "backoffice/documents/sale/imports/devolucao_automatica.h"
#include "backoffice/documents/sale/imports/entrega_futura_nota.h"
#include "backoffice/documents/sale/ui/imports/form_entrega_futura.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/products/stock_locations.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_copies.h"
#include "shared/routines/server_dates/server_dates.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice::sale {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::GridColumn;
using sale_form::TPainelPesquisa;

// --- sections ----------------------------------------------------------------------------------------

TSecaoNFVenda::TSecaoNFVenda(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent)
    : QFrame(parent), m_fechada(alturaFechada)
{
    setObjectName(nome);
    setFrameShape(QFrame::StyledPanel);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 2, 4, 4);
    coluna->setSpacing(2);
    auto *barra = new QHBoxLayout;
    botao = new QToolButton(this);
    botao->setObjectName(QStringLiteral("BitBtn") + nome.mid(5));
    botao->setText(QStringLiteral("-"));
    botao->setFixedSize(18, 18);
    rotulo = new QLabel(titulo, this);
    rotulo->setObjectName(QStringLiteral("Label") + nome.mid(5));
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    barra->addWidget(botao);
    barra->addWidget(rotulo);
    barra->addStretch();
    coluna->addLayout(barra);
    corpo = new QWidget(this);
    coluna->addWidget(corpo);
}

bool TSecaoNFVenda::aberta() const
{
    return !corpo->isHidden();
}

void TSecaoNFVenda::abre(bool sim)
{
    corpo->setVisible(sim);
    botao->setText(sim ? QStringLiteral("-") : QStringLiteral("+"));
}

int TSecaoNFVenda::altura() const
{
    return aberta() ? 127 : m_fechada;
}

void TSecaoNFVenda::destaca(bool ativo)
{
    m_destacada = ativo;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, ativo ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    rotulo->setPalette(p);
}

namespace {

QString TextoMoeda(const QVariant &v)
{
    const Currency c = v.isNull() ? Currency() : v.value<Currency>();
    return platform::FormatFloat(QStringLiteral("###,###,##0.00"), c);
}

Currency LeMoeda(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    return platform::StrToCurrDef(t, Currency());
}

QLineEdit *Edit(QWidget *pai, const char *nome, int largura = 0, bool soLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setFixedWidth(largura);
    e->setReadOnly(soLeitura);
    return e;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// An inline search panel: the edit with its mode button over a grid that unfolds under it.
QWidget *PainelPesquisa(QWidget *pai, const char *nome, QLineEdit *&edit, const char *nomeEdit,
                        platform::ui::DBGrid *&grade, const char *nomeGrade, QMenu *menu)
{
    auto *painel = new QWidget(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    auto *linha = new QHBoxLayout;
    edit = Edit(painel, nomeEdit);
    auto *b = new QToolButton(painel);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Formas de pesquisa"));
    QObject::connect(b, &QToolButton::clicked, painel, [menu] { menu->popup(QCursor::pos()); });
    linha->addWidget(edit);
    linha->addWidget(b);
    coluna->addLayout(linha);
    grade = new platform::ui::DBGrid(painel);
    grade->setObjectName(QString::fromLatin1(nomeGrade));
    grade->setFixedHeight(71);
    grade->hide();
    coluna->addWidget(grade);
    return painel;
}

// The search modes of a panel's menu ("Campo inteiro", "Começando com", "Contendo"), one checked; choosing
// one checks it alone and tells.
QList<QAction *> ModosPesquisa(QMenu *menu, sale_form::TModoPesquisa inicial,
                               const std::function<void(sale_form::TModoPesquisa)> &aoEscolher)
{
    QList<QAction *> acoes;
    for (auto [texto, modo] : {std::pair{"Campo inteiro", sale_form::TModoPesquisa::CampoInteiro},
                               std::pair{"Começando com", sale_form::TModoPesquisa::ComecandoCom},
                               std::pair{"Contendo", sale_form::TModoPesquisa::Contendo}}) {
        QAction *a = menu->addAction(QString::fromUtf8(texto));
        a->setCheckable(true);
        a->setChecked(modo == inicial);
        acoes << a;
    }
    for (int i = 0; i < acoes.size(); ++i)
        QObject::connect(acoes[i], &QAction::triggered, menu, [acoes, i, aoEscolher] {
            for (QAction *x : acoes)
                x->setChecked(false);
            acoes[i]->setChecked(true);
            aoEscolher(i == 0   ? sale_form::TModoPesquisa::CampoInteiro
                       : i == 1 ? sale_form::TModoPesquisa::ComecandoCom
                                : sale_form::TModoPesquisa::Contendo);
        });
    return acoes;
}

} // namespace

// --- construction -------------------------------------------------------------------------------------

TFormNFVenda::TFormNFVenda(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_composicao(std::make_unique<items::TDMComposicao>(conexao)),
      m_prodLocaisDoc(std::make_unique<backoffice::TProdutoLocais>(&conexao)),
      m_locaisEditor(std::make_unique<backoffice::TProdutoLocais>(&conexao)),
      dsCliente(std::make_unique<platform::dataset::DataSource>()),
      dsNat(std::make_unique<platform::dataset::DataSource>()),
      dsItens(std::make_unique<platform::dataset::DataSource>()),
      dsRetirada(std::make_unique<platform::dataset::DataSource>()),
      dsEntrega(std::make_unique<platform::dataset::DataSource>())
{
    setObjectName(QStringLiteral("FormNFVenda"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Venda"));
    aoFinalizar = [](TFormNFVenda &) {
        shared::MostraMensagem(
            QStringLiteral("A gravação da nota fiscal ainda não está disponível nesta versão."),
            platform::MessageKind::Information);
    };
    executaEditorItem = [](items::TFormCadItem &f) { return f.exec(); };
    executaDialogo = [](QDialog &d) { return d.exec(); };
    pedeSenhaSupervisor = [] { return shared::SolicitaSenhaSupervisor(QString(), true, true); };
    dataServidor = [this] { return shared::LeDataHoraServidor(&m_conexao, u'D').date(); };
    perguntaNumeroSerie = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t =
            QInputDialog::getText(this, QStringLiteral("Nova Série/Modelo"),
                                  QStringLiteral("Informe o número inicial \npara a emissão de nota fiscal"),
                                  QLineEdit::Normal, QStringLiteral("0"), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    dados.NovaNota();
    MontaTela();
    resize(780, 725);
    // the section holding the focus shows its title in the active colour
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) {
        if (!novo || novo->window() != this)
            return;
        TSecaoNFVenda *secao = nullptr;
        for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp,
                                 PanelDadosTransportadora, PanelFatura, PanelDadosAdicionais, PanelLocais})
            if (s && s->isAncestorOf(novo))
                secao = s;
        DestacaPainel(secao);
    });
}

TFormNFVenda::~TFormNFVenda()
{
    dados.estado.bshowing = true;
    // The dialog hides itself after this window's members are gone: the editors' leave signals and the
    // focus follower must not reach them.
    disconnect(qApp, nullptr, this, nullptr);
    for (QWidget *w : findChildren<QWidget *>())
        w->blockSignals(true);
}

void TFormNFVenda::MontaTela()
{
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(4, 4, 4, 4);
    externo->addWidget(MontaCabecalho());
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *conteudo = new QWidget(rolagem);
    m_corpo = new QVBoxLayout(conteudo);
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setSpacing(3);
    rolagem->setWidget(conteudo);
    externo->addWidget(rolagem, 1);

    MontaDestinatario();
    MontaProdutos();
    MontaImpostos();
    MontaTransportadora();
    PanelFatura =
        new TSecaoNFVenda(QStringLiteral("PanelFatura"), QStringLiteral("Faturamento"), 57, conteudo);
    m_layoutFaturamento = new QVBoxLayout(PanelFatura->corpo);
    m_layoutFaturamento->setContentsMargins(0, 0, 0, 0);
    m_corpo->addWidget(PanelFatura);
    MontaAdicionais();
    MontaLocais();
    m_corpo->addStretch();
    for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp, PanelDadosTransportadora,
                             PanelFatura, PanelDadosAdicionais})
        connect(s->botao, &QToolButton::clicked, this, [this, s] { ExpandePainel(s); });
    // the recipient open, the taxes, carrier and billing closed
    PanelCalculoImp->abre(false);
    PanelDadosTransportadora->abre(false);
    PanelFatura->abre(false);

    auto *rodape = new QHBoxLayout;
    btnComplemento = Botao(this, "btnComplemento", QStringLiteral("&Complemento"));
    bNotaEmpenho = Botao(this, "bNotaEmpenho", QStringLiteral("Nota de Empenho"));
    bNotaEmpenho->hide();
    lblAmbiente = new QLabel(this);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    BitBtnImprimir = Botao(this, "BitBtnImprimir", QStringLiteral("&Finalizar"));
    BitBtnEntregaFutura = Botao(this, "BitBtnEntregaFutura", QStringLiteral("Entrega Futura"));
    BitBtnEntregaFutura->hide();
    BitBtnExportacao = Botao(this, "BitBtnExportacao", QStringLiteral("Exportação"));
    BitBtnExportacao->hide();
    rodape->addWidget(btnComplemento);
    rodape->addWidget(BitBtnEntregaFutura);
    rodape->addWidget(BitBtnExportacao);
    rodape->addWidget(bNotaEmpenho);
    rodape->addWidget(lblAmbiente);
    rodape->addStretch();
    rodape->addWidget(BitBtnImprimir);
    externo->addLayout(rodape);
    connect(btnComplemento, &QPushButton::clicked, this, &TFormNFVenda::btnComplementoClick);
    connect(bNotaEmpenho, &QPushButton::clicked, this, &TFormNFVenda::bNotaEmpenhoClick);
    connect(BitBtnEntregaFutura, &QPushButton::clicked, this, &TFormNFVenda::BitBtnEntregaFuturaClick);
    connect(BitBtnExportacao, &QPushButton::clicked, this, &TFormNFVenda::BitBtnExportacaoClick);

    // the export data floats over the window above the footer; "X" closes it
    pnlExportacao = new QFrame(this);
    pnlExportacao->setObjectName(QStringLiteral("pnlExportacao"));
    pnlExportacao->setFrameShape(QFrame::Box);
    pnlExportacao->setAutoFillBackground(true);
    auto *ge = new QGridLayout(pnlExportacao);
    auto *fecha = new QPushButton(QStringLiteral("X"), pnlExportacao);
    fecha->setObjectName(QStringLiteral("Label16"));
    fecha->setFlat(true);
    fecha->setFixedWidth(20);
    dbcbxUF_EMBARQ = new QComboBox(pnlExportacao);
    dbcbxUF_EMBARQ->setObjectName(QStringLiteral("dbcbxUF_EMBARQ"));
    dbcbxUF_EMBARQ->addItem(QString());
    for (int i = 1; i < ComboBoxUF_VEICULO->count(); ++i)
        if (ComboBoxUF_VEICULO->itemText(i) != QLatin1String("EX"))
            dbcbxUF_EMBARQ->addItem(ComboBoxUF_VEICULO->itemText(i));
    dbedtLOC_EMBARQ = Edit(pnlExportacao, "dbedtLOC_EMBARQ", 220);
    dbedtLOC_EMBARQ->setMaxLength(60);
    dbedtLOC_DESPACHO = Edit(pnlExportacao, "dbedtLOC_DESPACHO", 220);
    dbedtLOC_DESPACHO->setMaxLength(60);
    ge->addWidget(new QLabel(QStringLiteral("Dados de exportação"), pnlExportacao), 0, 0, 1, 2);
    ge->addWidget(fecha, 0, 2, Qt::AlignRight);
    ge->addWidget(new QLabel(QStringLiteral("UF de embarque"), pnlExportacao), 1, 0);
    ge->addWidget(dbcbxUF_EMBARQ, 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Local de embarque"), pnlExportacao), 2, 0);
    ge->addWidget(dbedtLOC_EMBARQ, 2, 1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Local de despacho"), pnlExportacao), 3, 0);
    ge->addWidget(dbedtLOC_DESPACHO, 3, 1, 1, 2);
    pnlExportacao->setFixedHeight(108);
    pnlExportacao->setEnabled(false);
    pnlExportacao->hide();
    connect(fecha, &QPushButton::clicked, this, &TFormNFVenda::pnlExportacaoClick);
    // the values go to the header's export fields when it carries them
    auto gravaExportacao = [this](const char *campo, const QString &valor) {
        if (dados.CDSNFVENDA.findField(QString::fromLatin1(campo)))
            GravaCampo(campo, valor.trimmed().isEmpty() ? QVariant() : QVariant(valor.trimmed()));
    };
    connect(dbcbxUF_EMBARQ, &QComboBox::currentTextChanged, this,
            [gravaExportacao](const QString &t) { gravaExportacao("UF_EMBARQ", t); });
    connect(dbedtLOC_EMBARQ, &QLineEdit::editingFinished, this,
            [this, gravaExportacao] { gravaExportacao("LOC_EMBARQ", dbedtLOC_EMBARQ->text()); });
    connect(dbedtLOC_DESPACHO, &QLineEdit::editingFinished, this,
            [this, gravaExportacao] { gravaExportacao("LOC_DESPACHO", dbedtLOC_DESPACHO->text()); });
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormNFVenda::BitBtnImprimirClick);
}

QWidget *TFormNFVenda::MontaCabecalho()
{
    auto *w = new QFrame(this);
    w->setObjectName(QStringLiteral("PanelEmitente"));
    w->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    LabelNumeroNF = new QLabel(QStringLiteral("Nº 000000000"), w);
    LabelNumeroNF->setObjectName(QStringLiteral("LabelNumeroNF"));
    QFont f = LabelNumeroNF->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    LabelNumeroNF->setFont(f);
    LabelSerie = new QLabel(QStringLiteral("Série/Modelo"), w);
    LabelSerie->setObjectName(QStringLiteral("LabelSerie"));
    dblSerieModelo = new QComboBox(w);
    dblSerieModelo->setObjectName(QStringLiteral("dblSerieModelo"));
    dblSerieModelo->setFixedWidth(90);
    KvDBEditDtEmissao = Edit(w, "KvDBEditDtEmissao", 80);
    KvDBEditDtSaida = Edit(w, "KvDBEditDtSaida", 80);
    KvDBEditHrSaida = Edit(w, "KvDBEditHrSaida", 60);
    dblVendedor = new QComboBox(w);
    dblVendedor->setObjectName(QStringLiteral("dblVendedor"));
    g->addWidget(LabelNumeroNF, 0, 0);
    g->addWidget(LabelSerie, 0, 1);
    g->addWidget(dblSerieModelo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Emissão"), w), 0, 3);
    g->addWidget(KvDBEditDtEmissao, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Saída"), w), 0, 5);
    g->addWidget(KvDBEditDtSaida, 0, 6);
    g->addWidget(KvDBEditHrSaida, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), w), 1, 0);
    g->addWidget(dblVendedor, 1, 1, 1, 2);
    fraPesqTabelaPrecos = new shared::TfraPesqTabelaPrecos(m_conexao, w);
    fraPesqTabelaPrecos->setObjectName(QStringLiteral("fraPesqTabelaPrecos"));
    fraPesqTabelaPrecos->DataSet_Itens = &m_linhasTabPreco;
    fraPesqTabelaPrecos->hide();
    g->addWidget(fraPesqTabelaPrecos, 0, 8, 1, 2);

    auto *menu = new QMenu(this);
    ModosPesquisa(menu, modoNatureza, [this](sale_form::TModoPesquisa modo) {
        modoNatureza = modo;
        if (!EditNatOperacao->text().trimmed().isEmpty())
            EditNatOperacaoKeyPress(Qt::Key_Return);
    });
    PanelNatOperacao = PainelPesquisa(w, "PanelNatOperacao", EditNatOperacao, "EditNatOperacao",
                                      DBGridNatOperacao, "DBGridNatOperacao", menu);
    dsNat->setDataSet(&cdsNat_Operacao);
    DBGridNatOperacao->setDataSource(dsNat.get());
    g->addWidget(new QLabel(QStringLiteral("Natureza da operação"), w), 1, 3);
    g->addWidget(PanelNatOperacao, 1, 4, 1, 3);
    EditCFOP = Edit(w, "EditCFOP", 50, true);
    g->addWidget(EditCFOP, 1, 7);
    cbVendaInterna = new QCheckBox(QStringLiteral("Venda Interna"), w);
    cbVendaInterna->setObjectName(QStringLiteral("cbVendaInterna"));
    cbVendaInterna->setEnabled(false);
    g->addWidget(cbVendaInterna, 1, 8);

    EditNatOperacao->installEventFilter(this);
    PanelNatOperacao->installEventFilter(this);
    // The list's row chosen by double-click or Enter: as if typed, then the field's exit step.
    shared::EscolheNaLista(DBGridNatOperacao, [this] {
        EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString());
        EditNatOperacaoKeyPress(Qt::Key_Return);
        if (!DBGridNatOperacao->isVisible())
            PanelNatOperacaoExit();
    });
    connect(KvDBEditHrSaida, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditHoraSaidaExit);
    connect(KvDBEditDtEmissao, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditDtEmissaoExit);
    connect(KvDBEditDtSaida, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditDtSaidaExit);
    connect(dblSerieModelo, &QComboBox::activated, this, [this] { dblSerieModeloExit(); });
    connect(dblVendedor, &QComboBox::activated, this,
            [this] { GravaCampo("ID_VENDEDOR", dblVendedor->currentData()); });
    connect(cbVendaInterna, &QCheckBox::toggled, this, [this](bool marcado) {
        dados.estado.cbVendaInterna = marcado;
        GravaCampo("VENDA_INTERNA", marcado ? 1 : 0);
    });
    // ticked or cleared by the user: the CFOP's first digit and the rates follow
    connect(cbVendaInterna, &QCheckBox::clicked, this, [this] {
        if (cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty())
            AjustaCFOPCliente();
        CalculaImpostos();
    });
    return w;
}

void TFormNFVenda::MontaDestinatario()
{
    PanelDestinatario =
        new TSecaoNFVenda(QStringLiteral("PanelDestinatario"), QStringLiteral("Destinatário"), 57, this);
    auto *g = new QGridLayout(PanelDestinatario->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenu(this);
    ModosPesquisa(menu, modoPesquisa, [this](sale_form::TModoPesquisa modo) {
        m_nomeFantasia = false;
        if (QAction *f = findChild<QAction *>(QStringLiteral("ProcurarpeloNomeFantasia1")))
            f->setChecked(false);
        PesquisaPainelModo(modo);
    });
    menu->addSeparator();
    QAction *fantasia = menu->addAction(QStringLiteral("Procurar pelo Nome Fantasia"));
    fantasia->setObjectName(QStringLiteral("ProcurarpeloNomeFantasia1"));
    fantasia->setCheckable(true);
    PanelCliente = PainelPesquisa(PanelDestinatario->corpo, "PanelCliente", EditCliente, "EditCliente",
                                  DBGridCliente, "DBGridCliente", menu);
    dsCliente->setDataSet(&cdsCliente);
    DBGridCliente->setDataSource(dsCliente.get());
    g->addWidget(new QLabel(QStringLiteral("Cliente"), PanelDestinatario->corpo), 0, 0);
    g->addWidget(PanelCliente, 0, 1, 1, 4);
    lblAtacado = new QLabel(QStringLiteral("Atacado"), PanelDestinatario->corpo);
    lblAtacado->setObjectName(QStringLiteral("lblAtacado"));
    lblAtacado->hide();
    g->addWidget(lblAtacado, 0, 5);
    KvDBEditIE = Edit(PanelDestinatario->corpo, "KvDBEditIE", 136, true);
    lblContribuinte = new QLabel(QStringLiteral("-"), PanelDestinatario->corpo);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    g->addWidget(new QLabel(QStringLiteral("IE"), PanelDestinatario->corpo), 1, 0);
    g->addWidget(KvDBEditIE, 1, 1);
    g->addWidget(lblContribuinte, 1, 2, 1, 2);
    dbchbxEnderecoEntrega = new QCheckBox(QStringLiteral("Usar endereço entrega"), PanelDestinatario->corpo);
    dbchbxEnderecoEntrega->setObjectName(QStringLiteral("dbchbxEnderecoEntrega"));
    dbchbxEnderecoEntrega->setEnabled(false);
    DBCheckBoxProd_Rev =
        new QCheckBox(QStringLiteral("Produtos para consumidor final"), PanelDestinatario->corpo);
    DBCheckBoxProd_Rev->setObjectName(QStringLiteral("DBCheckBoxProd_Rev"));
    g->addWidget(dbchbxEnderecoEntrega, 2, 1);
    g->addWidget(DBCheckBoxProd_Rev, 2, 2, 1, 2);
    dbcbxIND_PRES = new QComboBox(PanelDestinatario->corpo);
    dbcbxIND_PRES->setObjectName(QStringLiteral("dbcbxIND_PRES"));
    dbcbxIND_PRES->addItems({QStringLiteral("0 - Não se aplica (ex.: NF complementar ou de ajuste)"),
                             QStringLiteral("1 - Operação Presencial"),
                             QStringLiteral("2 - Operação não presencial, pela Internet"),
                             QStringLiteral("3 - Operação não presencial, Teleatendimento"),
                             QStringLiteral("5 - Operação presencial, fora do estabelecimento;"),
                             QStringLiteral("9 - Operação não presencial, outros.")});
    bitBtnMarketplace = Botao(PanelDestinatario->corpo, "bitBtnMarketplace", QStringLiteral("&Marketplace"));
    btnLocalRetiradaEntrega = Botao(PanelDestinatario->corpo, "btnLocalRetiradaEntrega",
                                    QStringLiteral("Informar local de Retirada/Entrega"));
    btnClienteAlterar =
        Botao(PanelDestinatario->corpo, "btnClienteAlterar", QStringLiteral("Alterar cadastro"));
    btnClienteHistorico = Botao(PanelDestinatario->corpo, "btnClienteHistorico", QStringLiteral("Histórico"));
    BitBtnNovoCliente = Botao(PanelDestinatario->corpo, "BitBtnNovoCliente", QStringLiteral("Novo cliente"));
    BitBtnNovoCliente->setToolTip(QStringLiteral("Novo cliente... (Insert)"));
    btnClienteMensagem = Botao(PanelDestinatario->corpo, "btnClienteMensagem", QStringLiteral("Mensagem"));
    btnClienteMensagem->setEnabled(false);
    g->addWidget(btnClienteAlterar, 1, 4);
    g->addWidget(btnClienteHistorico, 1, 5);
    g->addWidget(BitBtnNovoCliente, 2, 4);
    g->addWidget(btnClienteMensagem, 2, 5);
    g->addWidget(dbcbxIND_PRES, 3, 1, 1, 2);
    g->addWidget(bitBtnMarketplace, 3, 3);
    g->addWidget(btnLocalRetiradaEntrega, 3, 4, 1, 2);
    m_corpo->addWidget(PanelDestinatario);

    EditCliente->installEventFilter(this);
    PanelCliente->installEventFilter(this);
    connect(fantasia, &QAction::toggled, this, [this](bool marcado) { m_nomeFantasia = marcado; });
    // The list's row chosen by double-click or Enter: as if its code were typed, then the field's exit step
    // (state of destination, IE indicator).
    shared::EscolheNaLista(DBGridCliente, [this] {
        EditCliente->setText(cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asString().trimmed());
        EditClienteKeyPress(Qt::Key_Return);
        if (!DBGridCliente->isVisible())
            PanelClienteExit();
    });
    connect(dbcbxIND_PRES, &QComboBox::currentIndexChanged, this, [this] {
        const QString t = dbcbxIND_PRES->currentText();
        bitBtnMarketplace->setEnabled(IndicadorPresencaInformado(t));
        GravaCampo("IND_PRES", t.left(1));
    });
    connect(bitBtnMarketplace, &QPushButton::clicked, this, &TFormNFVenda::bitBtnMarketplaceClick);
    connect(dbchbxEnderecoEntrega, &QCheckBox::clicked, this, &TFormNFVenda::dbchbxEnderecoEntregaClick);
    connect(BitBtnNovoCliente, &QPushButton::clicked, this, &TFormNFVenda::BitBtnNovoClienteClick);
    connect(btnClienteAlterar, &QPushButton::clicked, this, &TFormNFVenda::btnClienteAlterarClick);
    connect(btnClienteHistorico, &QPushButton::clicked, this, &TFormNFVenda::btnClienteHistoricoClick);
    connect(btnClienteMensagem, &QPushButton::clicked, this, [this] {
        shared::MostraMensagem(btnClienteMensagem->toolTip(), platform::MessageKind::Information);
    });
    connect(btnLocalRetiradaEntrega, &QPushButton::clicked, this,
            &TFormNFVenda::btnLocalRetiradaEntregaClick);
    connect(DBCheckBoxProd_Rev, &QCheckBox::clicked, this, [this](bool marcado) {
        GravaCampo("PROD_REV", marcado ? QStringLiteral("N") : QStringLiteral("S"));
        CalculaImpostos();
    });
}

void TFormNFVenda::MontaProdutos()
{
    PanelDadosProdutos = new TSecaoNFVenda(QStringLiteral("PanelDadosProdutos"),
                                           QStringLiteral("Dados dos produtos/serviços"), 21, this);
    auto *linha = new QHBoxLayout(PanelDadosProdutos->corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    DBGridItens = new platform::ui::DBGrid(PanelDadosProdutos->corpo);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setMinimumHeight(120);
    dsItens->setDataSet(&dados.cdsNFV_Item);
    DBGridItens->setDataSource(dsItens.get());
    DBGridItens->setColumns({GridColumn{QStringLiteral("NUM_ITEM"), QStringLiteral("Item"), 35},
                             GridColumn{QStringLiteral("ID_ESTOQUE"), QStringLiteral("Código"), 55},
                             GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 230},
                             GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 40},
                             GridColumn{QStringLiteral("CST"), QStringLiteral("CST"), 35},
                             GridColumn{QStringLiteral("UNI_MEDIDA"), QStringLiteral("Un"), 30},
                             GridColumn{QStringLiteral("QTD_ITEM"), QStringLiteral("Qtde"), 55},
                             GridColumn{QStringLiteral("VLR_UNIT"), QStringLiteral("Unitário"), 65},
                             GridColumn{QStringLiteral("VLR_DESC"), QStringLiteral("Desconto"), 60},
                             GridColumn{QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 70}});
    linha->addWidget(DBGridItens, 1);
    auto *botoes = new QVBoxLayout;
    BitBtnNovo = Botao(PanelDadosProdutos->corpo, "BitBtnNovo", QStringLiteral("&Incluir"));
    BitBtnAlterar = Botao(PanelDadosProdutos->corpo, "BitBtnAlterar", QStringLiteral("&Alterar"));
    BitBtnExcluir = Botao(PanelDadosProdutos->corpo, "BitBtnExcluir", QStringLiteral("&Excluir"));
    botoes->addWidget(BitBtnNovo);
    botoes->addWidget(BitBtnAlterar);
    botoes->addWidget(BitBtnExcluir);
    botoes->addStretch();
    linha->addLayout(botoes);
    MontaBotoesImportacao(botoes);
    m_corpo->addWidget(PanelDadosProdutos);
    connect(BitBtnNovo, &QPushButton::clicked, this, &TFormNFVenda::BitBtnNovoClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormNFVenda::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormNFVenda::BitBtnExcluirClick);
    connect(DBGridItens, &platform::ui::DBGrid::dblClick, this, &TFormNFVenda::BitBtnAlterarClick);
    DBGridItens->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Delete) {
            BitBtnExcluirClick();
            return true;
        }
        return false;
    };
}

void TFormNFVenda::MontaImpostos()
{
    PanelCalculoImp =
        new TSecaoNFVenda(QStringLiteral("PanelCalculoImp"), QStringLiteral("Cálculo do imposto"), 57, this);
    auto *g = new QGridLayout(PanelCalculoImp->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    struct Celula
    {
        QLineEdit **edit;
        const char *nome;
        const char *rotulo;
        bool editavel;
    };
    const Celula celulas[] = {{&KvDBEditBaseICMS, "KvDBEditBaseICMS", "Base ICMS", false},
                              {&KvDBEditICMS, "KvDBEditICMS", "Valor ICMS", false},
                              {&KvDBEditBaseICMSSub, "KvDBEditBaseICMSSub", "Base ICMS ST", false},
                              {&KvDBEditICMSSub, "KvDBEditICMSSub", "Valor ICMS ST", false},
                              {&KvDBEditTotalProd, "KvDBEditTotalProd", "Total produtos", true},
                              {&KvDBEditTotalServicos, "KvDBEditTotalServicos", "Total serviços", false},
                              {&KvDBEditFrete, "KvDBEditFrete", "Frete", true},
                              {&KvDBEditSeguro, "KvDBEditSeguro", "Seguro", true},
                              {&KvDBEditDesconto, "KvDBEditDesconto", "Desconto", true},
                              {&KvDBEditOutrasDesp, "KvDBEditOutrasDesp", "Outras despesas", true},
                              {&KvDBEditIPI, "KvDBEditIPI", "Valor IPI", false},
                              {&KvDBEditTotalNota, "KvDBEditTotalNota", "Total da nota", false}};
    int i = 0;
    for (const Celula &c : celulas) {
        *c.edit = Edit(PanelCalculoImp->corpo, c.nome, 100, !c.editavel);
        (*c.edit)->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), PanelCalculoImp->corpo), (i / 6) * 2, i % 6);
        g->addWidget(*c.edit, (i / 6) * 2 + 1, i % 6);
        ++i;
    }
    m_corpo->addWidget(PanelCalculoImp);
    for (QLineEdit *e : {KvDBEditFrete, KvDBEditSeguro, KvDBEditOutrasDesp})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { KvDBEditValorExit(e); });
    connect(KvDBEditDesconto, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditDescontoExit);
    connect(KvDBEditTotalProd, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditTotalProdExit);
    for (QLineEdit *e : {KvDBEditFrete, KvDBEditSeguro, KvDBEditOutrasDesp, KvDBEditDesconto})
        e->installEventFilter(this);
    for (QLineEdit *e : {KvDBEditBaseICMS, KvDBEditICMS, KvDBEditBaseICMSSub, KvDBEditICMSSub, KvDBEditIPI})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { KvDBEditImpostoManualExit(e); });
}

void TFormNFVenda::MontaTransportadora()
{
    PanelDadosTransportadora =
        new TSecaoNFVenda(QStringLiteral("PanelDadosTransportadora"),
                          QStringLiteral("Transportador/Volumes transportados"), 57, this);
    auto *g = new QGridLayout(PanelDadosTransportadora->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    QWidget *c = PanelDadosTransportadora->corpo;
    ComboBoxFrete = new QComboBox(c);
    ComboBoxFrete->setObjectName(QStringLiteral("ComboBoxFrete"));
    ComboBoxFrete->addItems({QStringLiteral("0-Contrat. Frete p/conta do Remet.(CIF)"),
                             QStringLiteral("1-Contrat. Frete p/conta do Dest.(FOB)"),
                             QStringLiteral("2-Contrat. Frete p/conta de Terceiros"),
                             QStringLiteral("3-Transp. Próprio p/conta do Remet."),
                             QStringLiteral("4-Transp. Próprio p/conta do Dest."),
                             QStringLiteral("9-Sem Ocorrência de Transporte")});
    dblTransportadora = new QComboBox(c);
    dblTransportadora->setObjectName(QStringLiteral("dblTransportadora"));
    dblTransportadora->setToolTip(QStringLiteral("F5 para atualizar o cadastro de transportadoras"));
    EditCNPJTransp = Edit(c, "EditCNPJTransp", 130, true);
    EditEndTransp = Edit(c, "EditEndTransp", 0, true);
    EditMunicipioTransp = Edit(c, "EditMunicipioTransp", 0, true);
    EditUFTransp = Edit(c, "EditUFTransp", 30, true);
    EditIETransp = Edit(c, "EditIETransp", 110, true);
    KvDBEditPlaca = Edit(c, "KvDBEditPlaca", 80);
    KvDBEditPlaca->setMaxLength(7);
    ComboBoxUF_VEICULO = new QComboBox(c);
    ComboBoxUF_VEICULO->setObjectName(QStringLiteral("ComboBoxUF_VEICULO"));
    ComboBoxUF_VEICULO->addItem(QString());
    ComboBoxUF_VEICULO->addItems(
        {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
         QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
         QStringLiteral("EX"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"),
         QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
         QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
         QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"),
         QStringLiteral("SC"), QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")});
    KvDBEditANTT = Edit(c, "KvDBEditANTT", 110);
    KvDBEditANTT->setMaxLength(20);
    btnVeiculo = Botao(c, "btnVeiculo", QStringLiteral("Veículos"));
    KvDBEditQtdVolumes = Edit(c, "KvDBEditQtdVolumes", 60);
    KvDBEditEspecie = Edit(c, "KvDBEditEspecie", 90);
    KvDBEditMarca = Edit(c, "KvDBEditMarca", 90);
    KvDBEditPesoBruto = Edit(c, "KvDBEditPesoBruto", 70);
    KvDBEditPesoLiquido = Edit(c, "KvDBEditPesoLiquido", 70);
    g->addWidget(new QLabel(QStringLiteral("Frete"), c), 0, 0);
    g->addWidget(ComboBoxFrete, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Transportador"), c), 0, 3);
    g->addWidget(dblTransportadora, 0, 4, 1, 3);
    g->addWidget(EditCNPJTransp, 1, 0, 1, 2);
    g->addWidget(EditEndTransp, 1, 2, 1, 2);
    g->addWidget(EditMunicipioTransp, 1, 4);
    g->addWidget(EditUFTransp, 1, 5);
    g->addWidget(EditIETransp, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Placa"), c), 2, 0);
    g->addWidget(KvDBEditPlaca, 2, 1);
    g->addWidget(ComboBoxUF_VEICULO, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("ANTT"), c), 2, 3);
    g->addWidget(KvDBEditANTT, 2, 4);
    g->addWidget(btnVeiculo, 2, 5);
    g->addWidget(KvDBEditQtdVolumes, 3, 0);
    g->addWidget(KvDBEditEspecie, 3, 1);
    g->addWidget(KvDBEditMarca, 3, 2);
    g->addWidget(KvDBEditPesoBruto, 3, 3);
    g->addWidget(KvDBEditPesoLiquido, 3, 4);
    m_corpo->addWidget(PanelDadosTransportadora);
    connect(ComboBoxFrete, &QComboBox::activated, this, [this] {
        GravaCampo("TIPO_FRETE", ComboBoxFrete->currentText().left(1));
        dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
        CalculaImpostos();
    });
    connect(dblTransportadora, &QComboBox::activated, this, &TFormNFVenda::dblTransportadoraChange);
    connect(KvDBEditPlaca, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditPlacaExit);
    connect(ComboBoxUF_VEICULO, &QComboBox::activated, this,
            [this] { GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText()); });
    connect(KvDBEditANTT, &QLineEdit::editingFinished, this,
            [this] { GravaCampo("ANTT", KvDBEditANTT->text()); });
    connect(btnVeiculo, &QPushButton::clicked, this, &TFormNFVenda::btnVeiculoClick);
    for (auto [e, campo] : {std::pair{KvDBEditEspecie, "ESPECIE"}, std::pair{KvDBEditMarca, "MARCA"}})
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] { GravaCampo(campo, e->text()); });
    for (auto [e, campo] :
         {std::pair{KvDBEditQtdVolumes, "QTD_VOLUM"}, std::pair{KvDBEditPesoBruto, "PES_BRUTO"},
          std::pair{KvDBEditPesoLiquido, "PES_LIQUID"}})
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            Currency v = LeMoeda(e->text());
            if (v < Currency()) {
                shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                       platform::MessageKind::Information);
                v = Currency();
                e->setFocus();
            }
            GravaCampo(campo, QVariant::fromValue(v));
            e->setText(TextoMoeda(QVariant::fromValue(v)));
        });
}

void TFormNFVenda::MontaAdicionais()
{
    PanelDadosAdicionais = new TSecaoNFVenda(QStringLiteral("PanelDadosAdicionais"),
                                             QStringLiteral("Dados adicionais"), 21, this);
    auto *linha = new QHBoxLayout(PanelDadosAdicionais->corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    dbredtINF_COMP_FIXA = new QPlainTextEdit(PanelDadosAdicionais->corpo);
    dbredtINF_COMP_FIXA->setObjectName(QStringLiteral("dbredtINF_COMP_FIXA"));
    dbredtINF_COMP_EDIT = new QPlainTextEdit(PanelDadosAdicionais->corpo);
    dbredtINF_COMP_EDIT->setObjectName(QStringLiteral("dbredtINF_COMP_EDIT"));
    for (QPlainTextEdit *e : {dbredtINF_COMP_FIXA, dbredtINF_COMP_EDIT}) {
        e->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
        e->setTabChangesFocus(true);
        e->setFixedHeight(70);
        linha->addWidget(e);
    }
    connect(dbredtINF_COMP_FIXA, &QPlainTextEdit::textChanged, this,
            [this] { GravaCampo("INF_COMP_FIXA", dbredtINF_COMP_FIXA->toPlainText()); });
    connect(dbredtINF_COMP_EDIT, &QPlainTextEdit::textChanged, this,
            [this] { GravaCampo("INF_COMP_EDIT", dbredtINF_COMP_EDIT->toPlainText()); });
    m_corpo->addWidget(PanelDadosAdicionais);
}

void TFormNFVenda::MontaLocais()
{
    PanelLocais = new TSecaoNFVenda(QStringLiteral("PanelLocais"),
                                    QStringLiteral("Local de Retirada/Entrega"), 21, this);
    auto *g = new QGridLayout(PanelLocais->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenu(this);
    ModosPesquisa(menu, modoLocais, [this](sale_form::TModoPesquisa modo) {
        modoLocais = modo;
        if (!EditRetirada->text().trimmed().isEmpty())
            EditRetiradaKeyPress(Qt::Key_Return);
        if (!EditEntrega->text().trimmed().isEmpty())
            EditEntregaKeyPress(Qt::Key_Return);
    });
    pnlRetirada = PainelPesquisa(PanelLocais->corpo, "pnlNomeRetirada", EditRetirada, "EditRetirada",
                                 DBGridRetirada, "DBGridRetirada", menu);
    pnlEntrega = PainelPesquisa(PanelLocais->corpo, "pnlPesquisaEntrega", EditEntrega, "EditEntrega",
                                DBGridEntrega, "DBGridEntrega", menu);
    dsRetirada->setDataSet(&qryRetirada);
    DBGridRetirada->setDataSource(dsRetirada.get());
    dsEntrega->setDataSet(&qryEntrega);
    DBGridEntrega->setDataSource(dsEntrega.get());
    // under each search, the chosen party's data (read only) and its "OK"
    auto dadosParte = [this](const char *prefixo, std::vector<QLineEdit *> &campos) {
        auto *w = new QWidget(PanelLocais->corpo);
        auto *gd = new QGridLayout(w);
        gd->setContentsMargins(0, 0, 0, 0);
        const std::pair<const char *, const char *> rotulos[] = {{"CNPJ", "CNPJ/CPF"},
                                                                 {"END_COMPLETO", "Endereço"},
                                                                 {"END_BAIRRO", "Bairro"},
                                                                 {"END_CEP", "CEP"},
                                                                 {"CIDADE", "Cidade"},
                                                                 {"UF", "UF"},
                                                                 {"FONE_COMER_COMPLETO", "Telefone"},
                                                                 {"INSC_ESTAD", "Inscrição Estadual"}};
        int i = 0;
        for (const auto &[campo, rotulo] : rotulos) {
            auto *e = Edit(w, (QByteArray(prefixo) + campo).constData(), 0, true);
            e->setProperty("campo", QString::fromLatin1(campo));
            gd->addWidget(new QLabel(QString::fromUtf8(rotulo), w), (i / 4) * 2, i % 4);
            gd->addWidget(e, (i / 4) * 2 + 1, i % 4);
            campos.push_back(e);
            ++i;
        }
        return w;
    };
    BitBtnOKRetirada = Botao(PanelLocais->corpo, "BitBtnOKRetirada", QStringLiteral("OK"));
    btnOKEntrega = Botao(PanelLocais->corpo, "btnOKEntrega", QStringLiteral("OK"));
    g->addWidget(new QLabel(QStringLiteral("Local de Retirada"), PanelLocais->corpo), 0, 0);
    g->addWidget(pnlRetirada, 0, 1);
    g->addWidget(dadosParte("edtRetirada_", camposRetirada), 1, 1);
    g->addWidget(BitBtnOKRetirada, 1, 2, Qt::AlignBottom);
    g->addWidget(new QLabel(QStringLiteral("Local de Entrega"), PanelLocais->corpo), 2, 0);
    g->addWidget(pnlEntrega, 2, 1);
    g->addWidget(dadosParte("edtEntrega_", camposEntrega), 3, 1);
    g->addWidget(btnOKEntrega, 3, 2, Qt::AlignBottom);
    for (QPushButton *b : {BitBtnOKRetirada, btnOKEntrega})
        connect(b, &QPushButton::clicked, this, &TFormNFVenda::BitBtnOKRetiradaClick);
    connect(dsRetirada.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryRetirada, camposRetirada); });
    connect(dsEntrega.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryEntrega, camposEntrega); });
    EditRetirada->installEventFilter(this);
    EditEntrega->installEventFilter(this);
    PanelLocais->hide();
    m_corpo->addWidget(PanelLocais);
}

// --- helpers ------------------------------------------------------------------------------------------

QVariant TFormNFVenda::Campo(const char *campo) const
{
    const auto *f = dados.CDSNFVENDA.findField(QString::fromLatin1(campo));
    return f && !dados.CDSNFVENDA.isEmpty() ? f->value() : QVariant();
}

void TFormNFVenda::GravaCampo(const char *campo, const QVariant &valor)
{
    if (dados.estado.bshowing)
        return;
    ClientDataSet &c = dados.CDSNFVENDA;
    if (c.isEmpty())
        return;
    if (c.state() == platform::dataset::DataSetState::Browse)
        c.edit();
    c.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    c.post();
}

bool TFormNFVenda::ExisteLinha(const QString &sql, const QVariantList &valores)
{
    platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(m_conexao, &t);
    items::PreparaConsulta(q, sql, valores);
    q.open();
    return !q.eof();
}

bool TFormNFVenda::ExisteCFOP(const QString &cfop)
{
    return ExisteLinha(QStringLiteral("select 1 from TB_CFOP_SIS where CFOP = ?"), {cfop});
}

bool TFormNFVenda::ExecutaDialogo(QDialog &d)
{
    return executaDialogo(d) == QDialog::Accepted;
}

bool TFormNFVenda::A1NaoMovimenta() const
{
    return sale_form::A1NaoMovimenta(ufEmitente, Campo("NF_MODELO").toString(), m_existeModelo55);
}

void TFormNFVenda::DefineSecaoFaturamento(QWidget *widget)
{
    if (m_faturamento == widget)
        return;
    delete m_faturamento;
    m_faturamento = widget;
    if (widget) {
        widget->setParent(PanelFatura->corpo);
        m_layoutFaturamento->addWidget(widget);
        widget->show();
    }
}

void TFormNFVenda::DestacaPainel(TSecaoNFVenda *secao)
{
    for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp, PanelDadosTransportadora,
                             PanelFatura, PanelDadosAdicionais, PanelLocais})
        if (s)
            s->destaca(s == secao);
}

void TFormNFVenda::ExpandePainel(TSecaoNFVenda *secao)
{
    if (!secao)
        return;
    const bool abrir = !secao->aberta();
    secao->abre(abrir);
    // a section that opens closes its neighbours of the lower strip
    if (abrir && secao != PanelDadosProdutos && secao != PanelDadosAdicionais)
        for (TSecaoNFVenda *s : {PanelDestinatario, PanelCalculoImp, PanelDadosTransportadora, PanelFatura})
            if (s != secao && s->aberta())
                s->abre(false);
    // the payment-forms button and the payments grid follow the billing section
    if (secao == PanelFatura)
        MostraFormasPagamento(abrir, true);
    else if (secao == PanelDadosTransportadora) {
        if (!abrir)
            MostraFormasPagamento(true, false);
        else if (!dados.estado.Prefatura || dados.estado.Prefatura_Condicional)
            MostraFormasPagamento(false, false);
    } else if (abrir && (secao == PanelDestinatario || secao == PanelCalculoImp))
        MostraFormasPagamento(false, false);
}

void TFormNFVenda::AlternaPainelPagamentos(bool pagamentos)
{
    PanelFatura->rotulo->setText(pagamentos ? QStringLiteral("Pagamentos") : QStringLiteral("Faturamento"));
    if (controlesFaturamento.alternaLayout)
        controlesFaturamento.alternaLayout(pagamentos);
}

void TFormNFVenda::MostraFormasPagamento(bool mostra, bool verificaVersao)
{
    const TControlesFaturamento &c = controlesFaturamento;
    if (!c.BitBtnFormasPagamento || !c.DBGridPagamentos)
        return;
    const bool multiplas =
        c.utilizacaoForma && c.utilizacaoForma() == QLatin1String("M"); // several payment forms
    const bool temPagamentos = !dados.cdsPagamentos.isEmpty();
    if (!mostra) {
        // a converted managerial coupon keeps its payments in sight, unless it is a conditional one
        if (!c.DBGridPagamentos->isHidden() &&
            (!dados.estado.Prefatura || dados.estado.Prefatura_Condicional))
            for (QWidget *w : {c.BitBtnFormasPagamento, c.btnCreditoCliente, c.DBGridPagamentos})
                if (w)
                    w->hide();
        return;
    }
    if (c.DBGridPagamentos->isHidden() && multiplas) {
        c.BitBtnFormasPagamento->show();
        if (temPagamentos)
            c.DBGridPagamentos->show();
    }
    if (!verificaVersao)
        return;
    const QString versao = c.versaoLayout ? c.versaoLayout() : QStringLiteral("4.00");
    if (versao != QLatin1String("4.00")) {
        c.BitBtnFormasPagamento->hide();
        return;
    }
    c.BitBtnFormasPagamento->show();
    // the grid has no room in the closed section
    if (!PanelFatura->aberta())
        c.DBGridPagamentos->hide();
    else if (temPagamentos && multiplas)
        c.DBGridPagamentos->show();
}

// --- the opening --------------------------------------------------------------------------------------

void TFormNFVenda::CarregaListas()
{
    items::CarregaDataSet(
        m_conexao, cdsFuncionario,
        QStringLiteral("select ID_FUNCIONARIO, NOME from V_FUNC_VENDEDOR where coalesce(STATUS, 'A') "
                       "= 'A' order by NOME"),
        {});
    dblVendedor->clear();
    dblVendedor->addItem(QString(), QVariant());
    for (int r = 0; r < cdsFuncionario.recordCount(); ++r)
        dblVendedor->addItem(cdsFuncionario.valueAt(r, 1).toString(), cdsFuncionario.valueAt(r, 0));
    items::CarregaDataSet(
        m_conexao, cdsTransportadora,
        QStringLiteral("select ID_FORNEC, NOME, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, ID_CIDADE, "
                       "CIDADE, UF, INSC_ESTAD from V_TRANSPORTADORAS order by NOME"),
        {});
    dblTransportadora->clear();
    dblTransportadora->addItem(QString(), QVariant());
    for (int r = 0; r < cdsTransportadora.recordCount(); ++r)
        dblTransportadora->addItem(cdsTransportadora.valueAt(r, 1).toString(),
                                   cdsTransportadora.valueAt(r, 0));
    {
        platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(m_conexao,
                              QStringLiteral("select first 1 E.CNPJ, C.SIGLA_UF from TB_EMITENTE E left join "
                                             "TB_CIDADE_SIS C on C.ID_CIDADE = E.ID_CIDADE"),
                              &t);
        q.open();
        if (!q.eof()) {
            cnpjEmitente = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
            ufEmitente = q.field(1).isNull() ? QString() : q.field(1).asString().trimmed();
        }
        platform::db::Query m(
            m_conexao, QStringLiteral("select first 1 ID_NFVENDA from TB_NFVENDA where NF_MODELO = '55'"),
            &t);
        m.open();
        m_existeModelo55 = !m.eof();
    }
    dados.estado.ufEmitente = ufEmitente;
}

namespace {
// The current row of a dataset by column name.
QMap<QString, QVariant> RegistroAtual(const ClientDataSet &ds)
{
    QMap<QString, QVariant> r;
    if (!ds.active() || ds.isEmpty())
        return r;
    for (int i = 0; i < ds.fieldCount(); ++i)
        r.insert(ds.field(i).fieldName(), ds.field(i).value());
    return r;
}
} // namespace

void TFormNFVenda::ItensParaTabelaPreco()
{
    m_linhasTabPreco.clear();
    ClientDataSet &itens = dados.cdsNFV_Item;
    if (!itens.active())
        return;
    const int atual = itens.recNo();
    for (int n = 1; n <= itens.recordCount(); ++n) {
        itens.setRecNo(n);
        shared::TLinhaTabelaPreco l;
        l.iRecNo = n;
        l.iID_Identif = itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        l.iID_Tab_Preco = itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger();
        l.cQtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency();
        l.cVl_Unit = itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency();
        l.cVl_Desconto = itens.fieldByName(QStringLiteral("VLR_DESC")).asCurrency();
        m_linhasTabPreco.push_back(l);
    }
    if (atual > 0)
        itens.setRecNo(atual);
}

int TFormNFVenda::Tabela_Preco() const
{
    return fraPesqTabelaPrecos->bUsar_Tab_Preco() ? fraPesqTabelaPrecos->Selecionada() : 0;
}

bool TFormNFVenda::NaturezaAplicaTabPreco() const
{
    QString naoAplica;
    if (const int idNatureza = Campo("ID_NATOPE").toInt(); idNatureza > 0) {
        platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(
            m_conexao,
            QStringLiteral("select NAO_APLICA_TAB_PRECO from TB_NAT_OPERACAO where ID_NATOPE = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(idNatureza);
        q.open();
        naoAplica = q.eof() ? QString() : q.field(0).asString();
    }
    return NaturezaOperPrincipal_Aplicar_TabPreco(shared::CFOPDevolucaoRetorno(dados.estado.EditCFOP),
                                                  naoAplica);
}

void TFormNFVenda::Aplicar_TabelaPrecos(ClientDataSet &itens, int recNo, bool testar,
                                        TResult_Aplicacao &resultado)
{
    resultado = {};
    if (recNo <= 0 || recNo > itens.recordCount())
        return;
    ItensParaTabelaPreco();
    shared::TLinhaTabelaPreco linha = m_linhasTabPreco[std::size_t(recNo - 1)];
    const shared::TResult_Aplicacao r =
        fraPesqTabelaPrecos->Aplicar_TabelaPrecos(linha, true, recNo, testar, false, false);
    if (r.Alterou == shared::tatp_NaoAlterou)
        return;
    resultado.tipo = r.Alterou == shared::tatp_Desconto_Item ? tatp_Desconto : tatp_Preco;
    resultado.percentual = r.Percentual_Efetivo;
    resultado.valor = r.Valor_Aplicado;
    if (testar)
        return;
    itens.setRecNo(recNo);
    const bool editando = itens.state() != platform::dataset::DataSetState::Browse;
    if (!editando)
        itens.edit();
    itens.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(linha.cVl_Unit);
    itens.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(linha.cVl_Desconto);
    itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).setAsInteger(linha.iID_Tab_Preco);
    if (!editando)
        itens.post();
}

bool TFormNFVenda::AplicaTabelaPrecoLinha(bool testar)
{
    TResult_Aplicacao r;
    Aplicar_TabelaPrecos_Item(dados, *this, NaturezaAplicaTabPreco(), testar, r);
    return r.tipo != tatp_NaoAlterou;
}

bool TFormNFVenda::FormShow()
{
    dados.estado.bshowing = true;
    m_parametros = sale_form::LeParametrosAbertura(m_conexao);
    CarregaListas();
    const bool recorded = Tag == 1;
    bNotaClonada = Tag == 0 && iNF_Clonar > 0;
    fraPesqTabelaPrecos->setUsar_Tab_Preco(shared::TPesqTabelaPrecos::ParametroLigado(
        m_conexao, shared::TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco()));
    fraPesqTabelaPrecos->setVisible(fraPesqTabelaPrecos->bUsar_Tab_Preco());
    fraPesqTabelaPrecos->iCasasDecPreco = shared::CasasDecimaisPreco;
    sale_form::CarregaSeries(m_conexao, CDSNFVENDA_GEN_ID, !recorded, m_parametros.ambiente);
    dblSerieModelo->clear();
    for (int r = 0; r < CDSNFVENDA_GEN_ID.recordCount(); ++r)
        dblSerieModelo->addItem(CDSNFVENDA_GEN_ID.valueAt(r, 0).toString(), CDSNFVENDA_GEN_ID.valueAt(r, 1));

    sale_form::TResultadoAbertura aberta;
    if (recorded || bNotaClonada) {
        dados.estado.Tag = Tag;
        sale_form::AplicaParametros(m_parametros, dados);
        sale_form::TValorUnitarioAbertura valor(m_conexao,
                                                bNotaClonada && m_parametros.msgRecalcularValorItens);
        aberta = sale_form::AbreNotaGravada(dados, m_conexao, recorded ? iID_NFVenda : iNF_Clonar,
                                            bNotaClonada, agora(), valor);
        if (!aberta.aberta) {
            dados.estado.bshowing = false;
            shared::MostraMensagem(aberta.mensagem, aberta.tipoMensagem);
            return false;
        }
        dados.estado.Tag = Tag;
        // A recorded invoice's lines bring the locations they moved; a copy starts without any.
        if (recorded)
            CarregaLocaisDaNota(*this, iID_NFVenda);
        if (aberta.numeroComplemento > 0) {
            origem = std::make_unique<TFormNFVenda_Pesquisa_Origem>(m_conexao, this);
            origem->ConsultaNFPorId(aberta.numeroComplemento);
            origem->DefineFinalidade(aberta.finalidadeComplemento);
            btnComplemento->setText(QStringLiteral("Comp. NF: %1").arg(aberta.numeroComplemento));
        }
        sale_form::DescontaJurosDasDespesas(dados);
    } else {
        sale_form::IniciaNotaNova(dados, CDSNFVENDA_GEN_ID, m_parametros, agora());
        // A fresh installation: say what to register before the invoice can be saved.
        if (const QString faltam = sale_form::CadastrosFaltantesNotaNova(m_conexao, CDSNFVENDA_GEN_ID);
            !faltam.isEmpty())
            shared::MostraMensagem(faltam, platform::MessageKind::Information);
        dados.estado.ufEmitente = ufEmitente;
        if (shared::CodigoFuncionarioLogado > 0) {
            dados.CDSNFVENDA.edit();
            dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR"))
                .setAsInteger(shared::CodigoFuncionarioLogado);
            dados.CDSNFVENDA.post();
        }
    }
    dados.estado.ufEmitente = ufEmitente;
    dados.estado.sEstado = ufEmitente;
    btnComplemento->setEnabled(Tag == 0 && !origem);
    HabilitaImpostosManuais();
    dblSerieModelo->setEnabled(Tag == 0 && !bNotaClonada);
    dados.estado.bshowing = false;

    // the nature and the customer as if typed
    if (!aberta.descricaoNatureza.isEmpty()) {
        EditNatOperacao->setText(aberta.descricaoNatureza);
        const QString cfop = dados.estado.EditCFOP;
        EditNatOperacaoKeyPress(Qt::Key_Return);
        if (recorded && !cfop.isEmpty())
            dados.estado.EditCFOP = cfop;
        EditCFOP->setText(dados.estado.EditCFOP);
    }
    if (aberta.idCliente > 0) {
        EditCliente->setText(QString::number(aberta.idCliente));
        m_pesquisandoCliente = true;
        EditClienteKeyPress(Qt::Key_Return);
        m_pesquisandoCliente = false;
        // a changed invoice of a customer no longer active is not opened
        if (recorded && (!cdsCliente.active() || cdsCliente.isEmpty())) {
            shared::MostraMensagem(
                QStringLiteral("%1 inativo, essa NF não pode ser alterada.").arg(QStringLiteral("Cliente")),
                platform::MessageKind::Information);
            dados.estado.bshowing = true;
            return false;
        }
        DefineEstadoDestino();
        DefineIndicadorIE();
        id_cliente = aberta.idCliente;
        // the delivery address the invoice was recorded with
        const int endereco = Campo("ID_END_CMPL").toInt();
        if (Campo("ENDERECO_ENTREGA").toString() == QLatin1String("S") && endereco > 0) {
            for (std::size_t i = 0; i < enderecosEntrega.size(); ++i)
                if (enderecosEntrega[i].Id_Cli_End_Cmpl == endereco)
                    enderecoEntregaAtual = int(i);
            if (enderecoEntregaAtual >= 0) {
                iID_END_CMPL = endereco;
                bMensagemExibidaEndEntrega = true;
                dbchbxEnderecoEntrega->setChecked(true);
                DefineEstadoDestino();
            }
        }
    }
    if (aberta.idTabelaPreco > 0) {
        ItensParaTabelaPreco();
        fraPesqTabelaPrecos->setTabelaPreco(aberta.idTabelaPreco, false, true);
        fraPesqTabelaPrecos->AtualizaEdicao();
    }
    // the pickup and delivery places, shown by their names
    bool locais = false;
    for (auto [edit, campo] :
         {std::pair{EditRetirada, "ID_FORNEC_RETIRADA"}, std::pair{EditEntrega, "ID_CLIENTE_ENTREGA"}}) {
        const int id = Campo(campo).toInt();
        if (id <= 0)
            continue;
        locais = true;
        edit->setText(QString::number(id));
        if (edit == EditRetirada)
            EditRetiradaKeyPress(Qt::Key_Return);
        else
            EditEntregaKeyPress(Qt::Key_Return);
    }
    if (locais) {
        PanelLocais->show();
        PanelLocais->abre(true);
    }
    if (aberta.idTransportadora > 0) {
        const int i = dblTransportadora->findData(aberta.idTransportadora);
        if (recorded && i < 0) {
            shared::MostraMensagem(QStringLiteral("%1 inativo, essa NF não pode ser alterada.")
                                       .arg(QStringLiteral("Transportador")),
                                   platform::MessageKind::Information);
            dados.estado.bshowing = true;
            return false;
        }
        dblTransportadora->setCurrentIndex(i);
        dblTransportadoraChange();
    }
    MostraCabecalho();
    CalculaImpostos();
    AtualizaBotoesItens();
    if (aoAbrir)
        aoAbrir();
    if (!recorded && !bNotaClonada && ID_NFDevolucaoCompra > 0)
        CarregaDevolucaoAutomatica();
    return true;
}

void TFormNFVenda::MostraCabecalho()
{
    const bool antes = dados.estado.bshowing;
    dados.estado.bshowing = true;
    const int numero = Campo("NF_NUMERO").toInt();
    int proxima = numero;
    const QString serie = Campo("NF_SERIE").toString().trimmed();
    const QString modelo = Campo("NF_MODELO").toString().trimmed();
    for (int r = 0; r < CDSNFVENDA_GEN_ID.recordCount(); ++r)
        if (CDSNFVENDA_GEN_ID.valueAt(r, 2).toString().trimmed() == serie &&
            CDSNFVENDA_GEN_ID.valueAt(r, 3).toString().trimmed() == modelo) {
            dblSerieModelo->setCurrentIndex(r);
            if (numero == 0)
                proxima = CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt();
        }
    LabelNumeroNF->setText(sale_form::RotuloNumeroNF(proxima));
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerie->setText(dblSerieModelo->currentText());
    KvDBEditDtEmissao->setText(Campo("DT_EMISSAO").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    KvDBEditDtSaida->setText(Campo("DT_SAIDA").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QVariant hora = Campo("HR_SAIDA");
    KvDBEditHrSaida->setText(hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("HH:mm:ss")));
    const int vendedor = dblVendedor->findData(Campo("ID_VENDEDOR"));
    dblVendedor->setCurrentIndex(vendedor < 0 ? 0 : vendedor);
    const QString frete = Campo("TIPO_FRETE").toString().trimmed();
    for (int i = 0; i < ComboBoxFrete->count(); ++i)
        if (!frete.isEmpty() && ComboBoxFrete->itemText(i).startsWith(frete))
            ComboBoxFrete->setCurrentIndex(i);
    dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
    const QString pres = Campo("IND_PRES").toString().trimmed();
    for (int i = 0; i < dbcbxIND_PRES->count(); ++i)
        if (!pres.isEmpty() && dbcbxIND_PRES->itemText(i).startsWith(pres))
            dbcbxIND_PRES->setCurrentIndex(i);
    bitBtnMarketplace->setEnabled(IndicadorPresencaInformado(dbcbxIND_PRES->currentText()));
    KvDBEditPlaca->setText(Campo("PLA_VEICULO").toString());
    ComboBoxUF_VEICULO->setCurrentIndex(
        qMax(0, ComboBoxUF_VEICULO->findText(Campo("UF_VEICULO").toString().trimmed())));
    KvDBEditANTT->setText(Campo("ANTT").toString());
    KvDBEditEspecie->setText(Campo("ESPECIE").toString());
    KvDBEditMarca->setText(Campo("MARCA").toString());
    KvDBEditQtdVolumes->setText(TextoMoeda(Campo("QTD_VOLUM")));
    KvDBEditPesoBruto->setText(TextoMoeda(Campo("PES_BRUTO")));
    KvDBEditPesoLiquido->setText(TextoMoeda(Campo("PES_LIQUID")));
    DBCheckBoxProd_Rev->setChecked(Campo("PROD_REV").toString() == QLatin1String("N"));
    dbchbxEnderecoEntrega->setChecked(Campo("ENDERECO_ENTREGA").toString() == QLatin1String("S"));
    if (dbredtINF_COMP_FIXA->toPlainText() != Campo("INF_COMP_FIXA").toString())
        dbredtINF_COMP_FIXA->setPlainText(Campo("INF_COMP_FIXA").toString());
    if (dbredtINF_COMP_EDIT->toPlainText() != Campo("INF_COMP_EDIT").toString())
        dbredtINF_COMP_EDIT->setPlainText(Campo("INF_COMP_EDIT").toString());
    cbVendaInterna->setChecked(dados.estado.cbVendaInterna);
    EditCFOP->setText(dados.estado.EditCFOP);
    const std::pair<QLineEdit *, const char *> totais[] = {{KvDBEditBaseICMS, "BASEICMS"},
                                                           {KvDBEditICMS, "VLR_ICMS"},
                                                           {KvDBEditBaseICMSSub, "BASEICMSST"},
                                                           {KvDBEditICMSSub, "VLR_ICMS_ST"},
                                                           {KvDBEditTotalProd, "VLR_TOTPROD"},
                                                           {KvDBEditTotalServicos, "VLR_TOTSERV"},
                                                           {KvDBEditFrete, "VLR_FRETE"},
                                                           {KvDBEditSeguro, "VLR_SEGURO"},
                                                           {KvDBEditDesconto, "VLR_DESC"},
                                                           {KvDBEditOutrasDesp, "VLR_DESP"},
                                                           {KvDBEditIPI, "VLR_IPI"},
                                                           {KvDBEditTotalNota, "VLR_TOTAL"}};
    for (const auto &[e, campo] : totais)
        e->setText(TextoMoeda(Campo(campo)));
    dados.estado.bshowing = antes;
}

void TFormNFVenda::CalculaImpostos()
{
    if (dados.estado.bshowing)
        return;
    dados.estado.EditCFOP = EditCFOP->text().trimmed();
    dados.estado.cbVendaInterna = cbVendaInterna->isChecked();
    dados.estado.bTransportadoraExibida = dblTransportadora->currentIndex() > 0;
    try {
        sale::CalculaImpostos(dados, m_conexao);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    MostraCabecalho();
    if (aoCalcular)
        aoCalcular();
}

void TFormNFVenda::AtualizaBotoesItens()
{
    const bool temLinhas = !dados.cdsNFV_Item.isEmpty();
    BitBtnAlterar->setEnabled(temLinhas);
    BitBtnExcluir->setEnabled(temLinhas);
}

// --- customer ------------------------------------------------------------------------------------------

void TFormNFVenda::PesquisaPainelModo(sale_form::TModoPesquisa modo)
{
    modoPesquisa = modo;
    if (EditCliente->hasFocus() || !EditCliente->text().trimmed().isEmpty())
        EditClienteKeyPress(Qt::Key_Return);
}

void TFormNFVenda::EditClienteKeyPress(int key)
{
    const bool fantasia = key == 999 || m_nomeFantasia;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && !fantasia) {
        EditCliente->setProperty("Tag", 0);
        return;
    }
    lblAtacado->hide();
    const QString texto = EditCliente->text();
    if (texto.trimmed().isEmpty()) {
        EditCliente->setProperty("Tag", 0);
        return;
    }
    sale_form::TOpcoesPesquisa op;
    op.modo = modoPesquisa;
    op.tagId = EditCliente->property("Tag").toInt();
    op.nomeFantasia = fantasia;
    const sale_form::TPesquisaPainel p = sale_form::MontaPesquisaPainel(TPainelPesquisa::Cliente, texto, op);
    EditCliente->setText(p.textoEdit);
    DBGridCliente->setVisible(p.desdobraGrade);
    DBGridCliente->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 295},
                               GridColumn{QStringLiteral("ID_CLIENTE"), QStringLiteral("Código"), 45}});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    items::CarregaDataSet(m_conexao, cdsCliente, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    DBGridCliente->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 295},
                               GridColumn{QStringLiteral("ID_CLIENTE"), QStringLiteral("Código"), 45}});
    if (cdsCliente.isEmpty()) {
        EditCliente->setProperty("Tag", 0);
        EditCliente->selectAll();
        return;
    }
    cdsCliente.first();
    auto campo = [this](const char *c) {
        return cdsCliente.fieldByName(QString::fromLatin1(c)).asString().trimmed();
    };
    const sale_form::TLinhaPesquisada linha{campo("NOME"),
                                            campo("ID_CLIENTE"),
                                            {campo("FONE_COMER"), campo("FONE_FAX")},
                                            {campo("CPF"), campo("CNPJ")}};
    if (!sale_form::CorrespondePesquisa(EditCliente->text(), linha)) {
        EditCliente->setProperty("Tag", 0);
        if (DBGridCliente->isVisible())
            DBGridCliente->setFocus();
        return;
    }
    if (cdsCliente.recordCount() == 1) {
        EditCliente->setText(campo("NOME"));
        const int id = campo("ID_CLIENTE").toInt();
        // only a nature that requires the delivery address refuses a customer without one (the switch
        // itself, left on for the previous customer, does not)
        const auto *exigeEntrega = cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()
                                       ? cdsNat_Operacao.findField(QStringLiteral("UTILIZAR_END_ENTREGA"))
                                       : nullptr;
        if (exigeEntrega && !exigeEntrega->isNull() &&
            exigeEntrega->asString().trimmed() == QLatin1String("S") &&
            !ExisteLinha(QStringLiteral("select first 1 ID_CLIENTE from TB_CLI_END_CMPL where ID_CLIENTE = ? "
                                        "and ID_TIPOEND = '2'"),
                         {id})) {
            shared::MostraMensagem(
                QStringLiteral(
                    "Natureza de operação configurada para utilizar endereço de entrega. Verifique e "
                    "cadastre o endereço de entrega do cliente."),
                platform::MessageKind::Information);
            return;
        }
        GravaCampo("ID_CLIENTE", id);
        EditCliente->setProperty("Tag", 0);
        lblAtacado->setVisible(campo("ID_TIPO") == QLatin1String("11"));
        DBGridCliente->hide();
        if (Tag == 0 && !m_pesquisandoCliente) {
            const QVariant vendedor = cdsCliente.fieldByName(QStringLiteral("ID_FUNCIONARIO")).value();
            if (!vendedor.isNull() && dblVendedor->findData(vendedor) > 0 &&
                Campo("ID_VENDEDOR") != vendedor) {
                if (!Campo("ID_VENDEDOR").isNull())
                    shared::MostraMensagem(
                        QStringLiteral("O vendedor será alterado para o qual está no cadastro do "
                                       "cliente selecionado."),
                        platform::MessageKind::Information);
                GravaCampo("ID_VENDEDOR", vendedor);
                dblVendedor->setCurrentIndex(dblVendedor->findData(vendedor));
            }
        }
        if (fraPesqTabelaPrecos->bUsar_Tab_Preco())
            fraPesqTabelaPrecos->edtTab_Preco->setFocus();
        else
            KvDBEditDtEmissao->setFocus();
    }
    LeEnderecosEntrega(campo("ID_CLIENTE").toInt());
}

void TFormNFVenda::LeEnderecosEntrega(int idCliente)
{
    enderecosEntrega =
        idCliente > 0 ? EnderecosEntregaCliente(m_conexao, idCliente) : std::vector<TEnderecoEntrega>{};
    dbchbxEnderecoEntrega->setEnabled(!enderecosEntrega.empty());
    if (enderecosEntrega.empty() && dbchbxEnderecoEntrega->isChecked()) {
        dbchbxEnderecoEntrega->setChecked(false);
        enderecoEntregaAtual = -1;
        iID_END_CMPL = 0;
        GravaCampo("ENDERECO_ENTREGA", QStringLiteral("N"));
        GravaCampo("ID_END_CMPL", QVariant());
    }
}

void TFormNFVenda::DefineEstadoDestino()
{
    std::optional<sale_form::TClienteDestino> cliente;
    if (cdsCliente.active() && !cdsCliente.isEmpty()) {
        cliente = sale_form::TClienteDestino{cdsCliente.fieldByName(QStringLiteral("UF")).asString(),
                                             cdsCliente.fieldByName(QStringLiteral("RG_IE")).asString(),
                                             cdsCliente.fieldByName(QStringLiteral("CPF")).asString()};
        EditCliente->setProperty("Tag", cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    }
    dados.estado.sEstado = sale_form::DefineEstadoDestino(ufEmitente, cliente);
    // the taxes follow the state the goods go to (a contributor's own state when it takes them)
    if (cliente && dbchbxEnderecoEntrega->isChecked() && enderecoEntregaAtual >= 0 &&
        enderecoEntregaAtual < int(enderecosEntrega.size()) &&
        m_indIEClientePJ.trimmed() != QLatin1String("1")) {
        const QString uf = enderecosEntrega[std::size_t(enderecoEntregaAtual)].UF.trimmed().toUpper();
        if (!uf.isEmpty())
            dados.estado.sEstado = uf;
    }
}

void TFormNFVenda::DefineIndicadorIE()
{
    sale_form::TEntradaIndicadorIE e;
    e.tagForm = Tag;
    e.sTipoCont = m_parametros.sTipoCont;
    e.indIENota = Campo("IND_IE_DEST").toString();
    const bool temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    if (temCliente) {
        e.temCliente = true;
        const int id = cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(m_conexao, &t);
        items::PreparaConsulta(
            q, QStringLiteral("select CNPJ, INSC_ESTAD, IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = ?"),
            {id});
        q.open();
        if (!q.eof()) {
            e.temPJ = true;
            e.pjInscEstad = q.field(1).isNull() ? QString() : q.field(1).asString();
            e.pjIndIE = q.field(2).isNull() ? QString() : q.field(2).asString();
        }
        m_indIEClientePJ = e.pjIndIE;
        e.rgIE = cdsCliente.fieldByName(QStringLiteral("RG_IE")).asString();
        e.uf = cdsCliente.fieldByName(QStringLiteral("UF")).asString();
        KvDBEditIE->setText(cdsCliente.fieldByName(QStringLiteral("INSC_ESTAD")).asString());
    }
    const sale_form::TIndicadorIE r = sale_form::DefineIndicadorIE(e);
    sIND_IE_DEST = r.sIND_IE_DEST;
    dados.estado.sIND_IE_DEST = r.sIND_IE_DEST;
    if (r.marcado != sale_form::TItemContribuinte::Nenhum) {
        dados.estado.NaoContribuinte1 = r.marcado == sale_form::TItemContribuinte::NaoContribuinte;
        dados.estado.Isento1 = r.marcado == sale_form::TItemContribuinte::Isento;
        lblContribuinte->setText(sale_form::RotuloContribuinte(r.marcado));
    }
    KvDBEditIE->setFixedWidth(r.larguraEstrangeiro ? 136 : 110);
}

void TFormNFVenda::PanelClienteExit()
{
    sIND_IE_DEST.clear();
    DBGridCliente->hide();
    const QString texto = EditCliente->text().trimmed();
    if (texto.isEmpty()) {
        if (dbchbxEnderecoEntrega->isChecked()) {
            dbchbxEnderecoEntrega->setChecked(false);
            dbchbxEnderecoEntregaClick();
        }
        cbVendaInterna->setEnabled(false);
        if (aoMudarCliente)
            aoMudarCliente();
        return;
    }
    const int tag = EditCliente->property("Tag").toInt();
    if (tag > 0) {
        GravaCampo("ID_CLIENTE", tag);
    } else {
        if (!cdsCliente.active() || cdsCliente.isEmpty() ||
            cdsCliente.fieldByName(QStringLiteral("NOME")).asString().trimmed().toUpper() !=
                texto.toUpper()) {
            const sale_form::TPesquisaPainel p =
                sale_form::MontaLigacaoPainel(TPainelPesquisa::Cliente, texto);
            items::CarregaDataSet(m_conexao, cdsCliente, p.sql, p.valores);
        }
        if (!cdsCliente.isEmpty() && cdsCliente.fieldByName(QStringLiteral("NOME"))
                                         .asString()
                                         .trimmed()
                                         .toUpper()
                                         .contains(texto.toUpper())) {
            GravaCampo("ID_CLIENTE", cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        } else {
            shared::MostraMensagem(QStringLiteral("%1 não encontrado").arg(QStringLiteral("Cliente")),
                                   platform::MessageKind::Information);
            if (cdsCliente.active())
                cdsCliente.close();
            // a supplier with the document typed is offered as a new customer
            const QString digitos = shared::ApenasNumeros(texto);
            const QString mascara =
                digitos.size() == 11 || digitos.size() == 14 ? shared::MascaraCnpjCpf(digitos) : texto;
            ClientDataSet fornecedor;
            items::CarregaDataSet(m_conexao, fornecedor,
                                  QStringLiteral("select first 1 VFO.ID_FORNEC from V_FORNECEDORES VFO where "
                                                 "VFO.STATUS = 'A' and (VFO.CNPJ = ? or VFO.CNPJ = ?)"),
                                  {texto, mascara});
            const int novo = fornecedor.isEmpty()
                                 ? 0
                                 : shared::CopiaFornecedorParaCliente(fornecedor.valueAt(0, 0).toInt());
            if (novo != 0) {
                EditCliente->setText(QString::number(novo));
                EditCliente->setProperty("Tag", 0);
                EditClienteKeyPress(Qt::Key_Return);
                if (cdsCliente.active() && !cdsCliente.isEmpty() &&
                    cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() == novo) {
                    PanelClienteExit();
                    return;
                }
            }
        }
    }
    EditCliente->setText(cdsCliente.active() && !cdsCliente.isEmpty()
                             ? cdsCliente.fieldByName(QStringLiteral("NOME")).asString().trimmed()
                             : QString());
    DefineEstadoDestino();
    DefineIndicadorIE();
    if (cdsCliente.active() && !cdsCliente.isEmpty()) {
        const QString uf = cdsCliente.fieldByName(QStringLiteral("UF")).asString().trimmed().toUpper();
        if (Tag == 0 && iNF_Clonar <= 0 && !m_pesquisandoCliente && fraPesqTabelaPrecos->bUsar_Tab_Preco() &&
            NaturezaAplicaTabPreco()) {
            ItensParaTabelaPreco();
            fraPesqTabelaPrecos->Define_TabelaPreco_Cliente(RegistroAtual(cdsCliente), false);
            fraPesqTabelaPrecos->AtualizaEdicao();
        }
        const bool outraUF = uf != ufEmitente.toUpper();
        cbVendaInterna->setEnabled(outraUF);
        if (!outraUF)
            cbVendaInterna->setChecked(false);
        KvDBEditIE->setToolTip(QString());
        // another customer: the previous one's delivery address no longer applies
        const int atual = cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        if (id_cliente > 0 && id_cliente != atual && dbchbxEnderecoEntrega->isChecked()) {
            dbchbxEnderecoEntrega->setChecked(false);
            dbchbxEnderecoEntregaClick();
        }
        id_cliente = atual;
    }
    MostraSituacaoCliente();
    if (aoMudarCliente)
        aoMudarCliente();
    if (!EditNatOperacao->text().trimmed().isEmpty())
        PanelNatOperacaoExit();
    else
        CalculaImpostos();
}

void TFormNFVenda::MostraSituacaoCliente()
{
    const bool temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    const int id = temCliente ? cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() : 0;
    const bool emAberto =
        id > 0 &&
        ExisteLinha(QStringLiteral("select first 1 ID_CLIENTE from V_CLIENTE_EM_ABERTO where ID_CLIENTE = ?"),
                    {id});
    // a customer with open receivables reads in red
    QPalette p = EditCliente->palette();
    p.setColor(QPalette::Text, emAberto ? QColor(238, 17, 72) : QColor(6, 6, 6));
    EditCliente->setPalette(p);
    EditCliente->setProperty("emAberto", emAberto);
    const QString mensagem =
        temCliente ? cdsCliente.fieldByName(QStringLiteral("MENSAGEM")).asString().trimmed() : QString();
    btnClienteMensagem->setToolTip(mensagem);
    btnClienteMensagem->setEnabled(!mensagem.isEmpty());
}

// --- delivery address ------------------------------------------------------------------------------------

TEnderecoEntrega TFormNFVenda::GetEnderecoEntrega(int idCliente)
{
    if (!dbchbxEnderecoEntrega->isChecked() || idCliente == 0)
        return {};
    TfmSelecaoEnderecoEntrega d(this, false, m_conexao, idCliente);
    if (d.ModalResult() == TSelecaoEnderecoEntrega::mrNenhum && !ExecutaDialogo(d))
        return {};
    if (d.ModalResult() == TSelecaoEnderecoEntrega::mrCancel || d.Id_Endereco() == 0)
        return {};
    return d.EnderecoEntrega();
}

void TFormNFVenda::dbchbxEnderecoEntregaClick()
{
    if (!dbchbxEnderecoEntrega->isChecked()) {
        enderecoEntregaAtual = -1;
        GravaCampo("ENDERECO_ENTREGA", QStringLiteral("N"));
        AplicaEnderecoEntrega();
        return;
    }
    const int idCliente = Campo("ID_CLIENTE").toInt();
    if (!cdsCliente.active() || cdsCliente.isEmpty() || EditCliente->text().trimmed().isEmpty() ||
        idCliente == 0) {
        shared::CaixaMensagem(QStringLiteral("Favor, informe um cliente."), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        dbchbxEnderecoEntrega->setChecked(false);
        EditCliente->setFocus();
        return;
    }
    LeEnderecosEntrega(idCliente);
    int escolhido = -1;
    if (enderecosEntrega.size() == 1) {
        escolhido = 0;
    } else {
        const TEnderecoEntrega e = GetEnderecoEntrega(idCliente);
        if (!e.CEP.trimmed().isEmpty())
            for (std::size_t i = 0; i < enderecosEntrega.size(); ++i)
                if (enderecosEntrega[i].Id_Cli_End_Cmpl == e.Id_Cli_End_Cmpl)
                    escolhido = int(i);
    }
    if (escolhido < 0) {
        dbchbxEnderecoEntrega->setChecked(false);
        enderecoEntregaAtual = -1;
        return;
    }
    enderecoEntregaAtual = escolhido;
    GravaCampo("ENDERECO_ENTREGA", QStringLiteral("S"));
    AplicaEnderecoEntrega();
}

void TFormNFVenda::AplicaEnderecoEntrega()
{
    sale_form::TEntradaEnderecoEntrega e;
    e.marcado = dbchbxEnderecoEntrega->isChecked();
    e.temEndereco = enderecoEntregaAtual >= 0 && enderecoEntregaAtual < int(enderecosEntrega.size());
    if (e.temEndereco) {
        const TEnderecoEntrega &end = enderecosEntrega[std::size_t(enderecoEntregaAtual)];
        e.idEndereco = end.Id_Cli_End_Cmpl;
        e.ufEntrega = end.UF;
    }
    e.indIECliente = m_indIEClientePJ;
    e.ufCliente = cdsCliente.active() && !cdsCliente.isEmpty()
                      ? cdsCliente.fieldByName(QStringLiteral("UF")).asString()
                      : QString();
    e.ufEmitente = ufEmitente;
    e.notaNova = Tag == 0 && !bNotaClonada;
    e.mensagemExibida = bMensagemExibidaEndEntrega;
    const sale_form::TEnderecoEntregaAplicado r = sale_form::AplicaEnderecoEntrega(e);
    bMensagemExibidaEndEntrega = r.mensagemExibida;
    if (!r.mensagem.isEmpty())
        shared::ExibeMensagem(r.mensagem, platform::MessageKind::Information);
    iID_END_CMPL = r.iID_END_CMPL;
    GravaCampo("ID_END_CMPL", iID_END_CMPL > 0 ? QVariant(iID_END_CMPL) : QVariant());
    DefineEstadoDestino();
    if (cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()) {
        AjustaCFOPCliente();
        if (Tag == 0)
            sale_form::ReplicaCFOPItens(
                dados, dados.estado.EditCFOP, [this](const QString &c) { return ExisteCFOP(c); },
                A1NaoMovimenta());
    }
    CalculaImpostos();
}

// --- recipient's buttons -----------------------------------------------------------------------------------

void TFormNFVenda::BitBtnNovoClienteClick()
{
    TFormCadClientes f(m_conexao, this);
    f.Tag = 0;
    if (executaDialogo(f) != 1)
        return;
    EditCliente->setText(f.CDSCLIENTE.campos.value(QStringLiteral("NOME")).toString().trimmed());
    EditCliente->setProperty("Tag", 0);
    EditClienteKeyPress(Qt::Key_Return);
}

void TFormNFVenda::btnClienteAlterarClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 1) !=
        QLatin1String(shared::kAcessoCompleto)) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return;
    }
    const int idCliente = Campo("ID_CLIENTE").toInt();
    if (idCliente <= 0)
        return;
    TFormCadClientes f(m_conexao, this);
    f.Tag = idCliente;
    executaDialogo(f);
    // the registration as it now stands
    EditCliente->setText(QString::number(idCliente));
    EditCliente->setProperty("Tag", 0);
    m_pesquisandoCliente = true;
    EditClienteKeyPress(Qt::Key_Return);
    m_pesquisandoCliente = false;
}

void TFormNFVenda::btnClienteHistoricoClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 10) ==
        QLatin1String(shared::kSemAcesso)) {
        shared::MostraMensagem(
            QStringLiteral("Usuário sem permissão de acesso ao módulo de Contas a Receber."),
            platform::MessageKind::Information);
        return;
    }
    if (EditCliente->text().trimmed().isEmpty())
        return;
    const int idCliente = Campo("ID_CLIENTE").toInt();
    const QString classe = QStringLiteral("TFormHistoricoCliente");
    if (!shared::FormularioInstalado(classe)) {
        shared::MostraMensagem(QStringLiteral("O histórico do cliente não está disponível nesta versão."),
                               platform::MessageKind::Information);
        return;
    }
    shared::AbreFormularioRegistrado(classe, shared::TModoAbertura::Modal, this,
                                     idCliente > 0 ? idCliente : EditCliente->text().trimmed().toInt());
}

// --- nature of operation --------------------------------------------------------------------------------

void TFormNFVenda::EditNatOperacaoKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    sale_form::TOpcoesPesquisa op;
    op.modo = modoNatureza;
    op.a1NaoMovimenta = A1NaoMovimenta();
    const sale_form::TPesquisaPainel p =
        sale_form::MontaPesquisaPainel(TPainelPesquisa::Natureza, EditNatOperacao->text(), op);
    items::CarregaDataSet(m_conexao, cdsNat_Operacao, p.sql, p.valores);
    DBGridNatOperacao->setColumns({GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                                   GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 45}});
    DBGridNatOperacao->show();
    if (cdsNat_Operacao.isEmpty()) {
        EditNatOperacao->selectAll();
        return;
    }
    cdsNat_Operacao.first();
    const QString texto = EditNatOperacao->text().trimmed();
    if (texto.compare(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed(),
                      Qt::CaseInsensitive) != 0 &&
        texto != cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()) {
        DBGridNatOperacao->setFocus();
        return;
    }
    AplicaNatureza();
}

void TFormNFVenda::AplicaNatureza()
{
    auto campo = [this](const char *c) {
        const auto *f = cdsNat_Operacao.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    DBGridNatOperacao->hide();
    EditNatOperacao->setText(campo("DESCRICAO"));
    GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    dados.estado.EditCFOP = campo("CFOP");
    EditCFOP->setText(dados.estado.EditCFOP);
    if (!dados.estado.bshowing && !campo("UTILIZAR_END_ENTREGA").isEmpty())
        GravaCampo("ENDERECO_ENTREGA", campo("UTILIZAR_END_ENTREGA"));
    if (campo("NAO_INF_DATAHORA_NFE") == QLatin1String("S")) {
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
    }
    if (!campo("ID_PLANOCTA").isEmpty())
        dados.estado.dblPlanoContas = campo("ID_PLANOCTA").toInt();
    AplicaPagamentoDaNatureza();
}

void TFormNFVenda::AplicaPagamentoDaNatureza()
{
    if (!cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty())
        return;
    const auto *gfr = cdsNat_Operacao.findField(QStringLiteral("GFR"));
    const bool geraFinanceiro = gfr && !gfr->isNull() && gfr->asString().trimmed() == QLatin1String("F");
    if (!geraFinanceiro) {
        GravaCampo("ID_FMAPGTO", 1);
        GravaCampo("ID_PARCELA", 1);
    }
    if (aoAplicarPagamentoNatureza)
        aoAplicarPagamentoNatureza(geraFinanceiro);
}

void TFormNFVenda::PanelNatOperacaoExit()
{
    DBGridNatOperacao->hide();
    const QString texto = EditNatOperacao->text().trimmed();
    if (texto.isEmpty() || !cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty() ||
        !cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO"))
             .asString()
             .trimmed()
             .toUpper()
             .contains(texto.toUpper())) {
        shared::MostraMensagem(
            QStringLiteral("É necessário selecionar a natureza de operação para a Nota Fiscal."),
            platform::MessageKind::Information);
        EditNatOperacao->clear();
        EditNatOperacao->setFocus();
        return;
    }
    const QString cfopNatureza = cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
    // the lines follow a changed nature when the user agrees
    if (!dados.estado.CFOPAntigo.isEmpty() && dados.estado.CFOPAntigo != cfopNatureza &&
        !dados.cdsNFV_Item.isEmpty()) {
        dados.estado.MostrouMSG_CliUF = false;
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da nova natureza "
                               "da operação?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconInformation) == platform::AnswerYes) {
            ClientDataSet &l = dados.cdsNFV_Item;
            for (l.first(); !l.eof(); l.next()) {
                l.edit();
                l.fieldByName(QStringLiteral("CFOP"))
                    .setAsString(sale_form::CFOPComPrimeiroDigito(u'5', cfopNatureza));
                l.post();
            }
            dados.estado.CFOPAntigo = cfopNatureza;
        }
    } else if (dados.estado.CFOPAntigo.isEmpty()) {
        dados.estado.CFOPAntigo = cfopNatureza;
    }
    GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    AjustaCFOPCliente();
    if (!dados.estado.bshowing && Tag == 0)
        sale_form::ReplicaCFOPItens(
            dados, dados.estado.EditCFOP, [this](const QString &c) { return ExisteCFOP(c); },
            A1NaoMovimenta());
    // the nature's observation goes into the additional information once
    if (!dados.estado.bshowing) {
        const auto *obs = cdsNat_Operacao.findField(QStringLiteral("OBSERVACAO"));
        const QString observacao = obs && !obs->isNull() ? obs->asString() : QString();
        if (const auto texto = sale_form::AnexaObservacaoNatureza(Campo("INF_COMP_EDIT").toString(),
                                                                  observacao, dados.estado.FObsAnterior)) {
            GravaCampo("INF_COMP_EDIT", *texto);
            DefineObsAnterior(dados, observacao.trimmed());
        }
    }
    AtualizaBotoesNatureza();
    CalculaImpostos();
}

void TFormNFVenda::AjustaCFOPCliente()
{
    sale_form::TEntradaCFOPDestino e;
    e.cfopNatureza = cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()
                         ? cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()
                         : QString();
    e.cfopTrabalho = dados.estado.EditCFOP;
    e.temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    if (e.temCliente) {
        e.cnpjCliente = cdsCliente.fieldByName(QStringLiteral("CNPJ")).asString();
        e.ufCliente = cdsCliente.fieldByName(QStringLiteral("UF")).asString();
    }
    e.cnpjEmitente = cnpjEmitente;
    e.ufEmitente = ufEmitente;
    e.usaEnderecoEntrega = dbchbxEnderecoEntrega->isChecked();
    if (enderecoEntregaAtual >= 0 && enderecoEntregaAtual < int(enderecosEntrega.size())) {
        e.temEnderecoEntrega = true;
        e.ufEntrega = enderecosEntrega[std::size_t(enderecoEntregaAtual)].UF;
        e.indIEEntrega = m_indIEClientePJ;
    }
    e.vendaInterna = cbVendaInterna->isChecked();
    e.mostrouMensagem = dados.estado.MostrouMSG_CliUF;
    const sale_form::TResultadoCFOPDestino r =
        sale_form::AjustaCFOPDestino(e, [this](const QString &c) { return ExisteCFOP(c); });
    dados.estado.MostrouMSG_CliUF = r.mostrouMensagem;
    if (!r.mensagem.isEmpty()) {
        shared::MostraMensagem(r.mensagem, platform::MessageKind::Information);
        EditNatOperacao->setFocus();
    }
    dados.estado.EditCFOP = r.cfop;
    EditCFOP->setText(r.cfop);
}

// --- lines --------------------------------------------------------------------------------------------

void TFormNFVenda::AbreEditorItem(bool novaLinha)
{
    // The editor starts from the line's own location entries (none: the product's places).
    m_locaisEditor->produtoLocais.clear();
    if (!novaLinha)
        carregarLocaisParaAlteracao(dados, *this);
    items::TFormCadItem f(this, m_conexao, *this, m_composicao.get());
    f.Tag = items::kModoVenda;
    f.scfop_ultimo = dados.estado.EditCFOP;
    f.scliente_uf = dados.estado.sEstado;
    f.semitente_uf = ufEmitente;
    f.sIND_IE_DEST_Item = sIND_IE_DEST;
    f.bClienteAtacado = lblAtacado->isVisible();
    f.sAlteracao = novaLinha ? QString() : QStringLiteral("S");
    f.modoPesquisa = modoPesquisa;
    f.EscolheIndicadorTributacao = [this](int atual) -> std::optional<QVariantMap> {
        TformInformaIndTrib d(this);
        if (atual > 0) {
            // The line's indicator is only shown: the list is filled when the dialog opens.
            QTimer::singleShot(0, &d, [&d, atual] {
                d.dblIndTrib->setKeyValue(atual);
                d.dblIndTrib->setEnabled(false);
            });
        }
        if (executaDialogo(d) != QDialog::Accepted || atual > 0)
            return std::nullopt;
        QVariantMap indicador;
        for (int i = 0; i < d.CDSALTERACAO.fieldCount(); ++i)
            indicador.insert(d.CDSALTERACAO.field(i).fieldName(), d.CDSALTERACAO.field(i).value());
        return indicador;
    };
    f.FormShow();
    const int resultado = executaEditorItem(f);
    ClientDataSet &l = dados.cdsNFV_Item;
    if (resultado != QDialog::Accepted && l.state() != platform::dataset::DataSetState::Browse)
        l.cancel();
    if (resultado == QDialog::Accepted && !l.isEmpty())
        atualizarProdutoLocais(*this, l.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).asString(),
                               dados.NumItemAtual());
    m_locaisEditor->produtoLocais.clear();
    CalculaImpostos();
    AtualizaBotoesItens();
}

bool TFormNFVenda::CarregaDocumento(int codigo, const QString &tabela, const QString &coluna)
{
    m_prodLocaisDoc->docVinculado = {codigo, tabela, coluna};
    m_prodLocaisDoc->idFuncionario = qint16(shared::CodigoFuncionarioLogado);
    return m_prodLocaisDoc->consultarProdutoLocais();
}

bool TFormNFVenda::SubstituiLocaisDoItem(int numItem)
{
    return backoffice::SubstituiLocaisDoItem(m_prodLocaisDoc->produtoLocais, m_locaisEditor->produtoLocais,
                                             numItem);
}

bool TFormNFVenda::CopiaLocaisParaEditor(int numItem)
{
    return backoffice::CopiaLocaisDoItem(m_locaisEditor->produtoLocais, m_prodLocaisDoc->produtoLocais,
                                         numItem);
}

bool TFormNFVenda::MarcaLocaisComoExcluidos(int numItem)
{
    return backoffice::MarcaLocaisComoExcluidos(m_prodLocaisDoc->produtoLocais, numItem);
}

void TFormNFVenda::BitBtnNovoClick()
{
    if (!BitBtnNovo->isEnabled())
        return;
    // A price table with a minimum quantity: no new line while an earlier one has no quantity (the frame
    // tells why and the grid moves to it).
    if (fraPesqTabelaPrecos->bUsar_Tab_Preco() && !dados.cdsNFV_Item.isEmpty()) {
        ItensParaTabelaPreco();
        int linha = 0;
        if (fraPesqTabelaPrecos->ItemAnterior_SemQtde(dados.cdsNFV_Item.recNo(), true, &linha)) {
            if (linha > 0)
                dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    if (dados.estado.EditCFOP.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Informe a natureza de operação."),
                               platform::MessageKind::Information);
        EditNatOperacao->setFocus();
        return;
    }
    const sale_form::TLimiteLinhas limite =
        sale_form::VerificaLimiteLinhas(Campo("NF_MODELO").toString(), dados.cdsNFV_Item.recordCount());
    if (!limite.mensagem.isEmpty())
        shared::MostraMensagem(limite.mensagem, limite.bloqueia ? platform::MessageKind::Warning
                                                                : platform::MessageKind::Information);
    if (limite.bloqueia)
        return;
    sale_form::IncluiLinhaNota(dados);
    AbreEditorItem(true);
}

void TFormNFVenda::BitBtnAlterarClick()
{
    if (dados.cdsNFV_Item.isEmpty())
        return;
    dados.cdsNFV_Item.edit();
    AbreEditorItem(false);
}

void TFormNFVenda::BitBtnExcluirClick()
{
    dados.estado.TEM_ST = 0;
    if (!BitBtnExcluir->isEnabled() || dados.cdsNFV_Item.isEmpty())
        return;
    // A later line of the same product that carries a price table is deleted first (the frame tells so and
    // the grid moves to it).
    if (fraPesqTabelaPrecos->bUsar_Tab_Preco()) {
        ItensParaTabelaPreco();
        int linha = 0;
        if (!fraPesqTabelaPrecos->PodeExcluir_Item(dados.cdsNFV_Item.recNo(), &linha)) {
            if (linha > 0)
                dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The line's locations are given back when the invoice is saved.
    marcarLocalComoExcluido(dados, *this);
    if (sale_form::ExcluiLinhaNota(dados))
        CalculaImpostos();
    AtualizaBotoesItens();
}

// --- header editors -------------------------------------------------------------------------------------

void TFormNFVenda::KvDBEditValorExit(QLineEdit *editor)
{
    const char *campo = editor == KvDBEditFrete    ? "VLR_FRETE"
                        : editor == KvDBEditSeguro ? "VLR_SEGURO"
                                                   : "VLR_DESP";
    const Currency antes = Campo(campo).isNull() ? Currency() : Campo(campo).value<Currency>();
    const sale_form::TValorCabecalho v = sale_form::LimitaValorCabecalho(LeMoeda(editor->text()));
    if (v.invalido)
        shared::MostraMensagem(QStringLiteral("Valor inválido."), platform::MessageKind::Information);
    GravaCampo(campo, QVariant::fromValue(v.valor));
    editor->setText(TextoMoeda(QVariant::fromValue(v.valor)));
    if (v.valor != antes)
        CalculaImpostos();
}

void TFormNFVenda::KvDBEditDescontoEnter()
{
    dados.estado.cVlrDescAtual =
        Campo("VLR_DESC").isNull() ? Currency() : Campo("VLR_DESC").value<Currency>();
}

void TFormNFVenda::KvDBEditDescontoExit()
{
    const Currency antes = dados.estado.cVlrDescAtual;
    const Currency total =
        Campo("VLR_TOTPROD").isNull() ? Currency() : Campo("VLR_TOTPROD").value<Currency>();
    const Currency desconto = sale_form::DescontoDigitado(KvDBEditDesconto->text(), total);
    auto recusa = [this, antes] {
        GravaCampo("VLR_DESC", QVariant::fromValue(antes));
        KvDBEditDesconto->setText(TextoMoeda(QVariant::fromValue(antes)));
        KvDBEditDesconto->setFocus();
    };
    if (desconto > Currency()) {
        // the manager's ceiling over the lines' original products total
        const Currency original = shared::TotalProdutosOriginal(dados.cdsNFV_Item);
        if (!shared::AutorizaDescontoGerente(desconto + (original - total), original)) {
            recusa();
            return;
        }
        if (m_parametros.bloqueiaDescontoPromocao && desconto.rounded(2) != antes.rounded(2)) {
            shared::MostraMensagem(
                QStringLiteral(
                    "A opção \"Bloquear desconto em itens na promoção\" está ativada, dessa forma só "
                    "permite efetuar desconto na venda sob senha do supervisor."),
                platform::MessageKind::Warning);
            if (!pedeSenhaSupervisor || !pedeSenhaSupervisor()) {
                recusa();
                return;
            }
        }
    }
    GravaCampo("VLR_DESC", QVariant::fromValue(desconto));
    KvDBEditDesconto->setText(TextoMoeda(QVariant::fromValue(desconto)));
    if (desconto.rounded(2) != antes.rounded(2)) {
        dados.estado.cVlrDescAtual = desconto;
        sale_form::RateiaDescontoNosItens(dados, desconto);
        CalculaImpostos();
    }
}

void TFormNFVenda::KvDBEditTotalProdExit()
{
    const QString digitado = KvDBEditTotalProd->text().trimmed();
    const QVariant atual = Campo("VLR_TOTPROD");
    if (digitado == TextoMoeda(atual))
        return;
    // the typed text never becomes the field: the lines change and the totals are computed again
    const QString moduloAntes = shared::ModuloAtual;
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    bool aplicado = true;
    try {
        // "1.234,56" is read without its thousands dots
        const bool comSinal = digitado.startsWith(QLatin1Char('+')) || digitado.startsWith(QLatin1Char('-'));
        shared::AplicaPercentualTotalProdutos(dados.CDSNFVENDA, dados.cdsNFV_Item,
                                              comSinal ? digitado
                                                       : QString(digitado).remove(QLatin1Char('.')));
    } catch (const platform::dataset::Abort &) {
        aplicado = false;
    }
    shared::ModuloAtual = moduloAntes;
    KvDBEditTotalProd->setText(TextoMoeda(atual));
    if (!aplicado) {
        KvDBEditTotalProd->setFocus();
        return;
    }
    CalculaImpostos();
}

void TFormNFVenda::KvDBEditHoraSaidaExit()
{
    const sale_form::THoraDigitada h = sale_form::LeHoraDigitada(KvDBEditHrSaida->text());
    if (!h.valida) {
        shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
        const QVariant antes = Campo("HR_SAIDA");
        KvDBEditHrSaida->setText(antes.isNull() ? QString()
                                                : antes.toTime().toString(QStringLiteral("HH:mm:ss")));
        KvDBEditHrSaida->setFocus();
        return;
    }
    GravaCampo("HR_SAIDA", h.hora ? QVariant(*h.hora) : QVariant());
}

namespace {

// The complementary invoice's tax editors: the header field and the line field it is copied to.
struct TImpostoManual
{
    const char *cabecalho, *linha;
};

} // namespace

void TFormNFVenda::HabilitaImpostosManuais()
{
    const bool manual = dados.estado.bCamposImpostosManual;
    for (QLineEdit *e : {KvDBEditBaseICMS, KvDBEditICMS, KvDBEditBaseICMSSub, KvDBEditICMSSub, KvDBEditIPI})
        e->setReadOnly(!manual);
}

void TFormNFVenda::KvDBEditImpostoManualExit(QLineEdit *editor)
{
    if (!dados.estado.bCamposImpostosManual || dados.estado.bshowing)
        return;
    const TImpostoManual campo = editor == KvDBEditBaseICMS ? TImpostoManual{"BASEICMS", "VLR_BC_ICMS"}
                                 : editor == KvDBEditICMS   ? TImpostoManual{"VLR_ICMS", "VLR_ICMS"}
                                 : editor == KvDBEditBaseICMSSub
                                     ? TImpostoManual{"BASEICMSST", "VLR_BC_ICMS_ST"}
                                 : editor == KvDBEditICMSSub ? TImpostoManual{"VLR_ICMS_ST", "VLR_ICMS_ST"}
                                                             : TImpostoManual{"VLR_IPI", "VLR_IPI"};
    const Currency valor = sale_form::LimitaValorCabecalho(LeMoeda(editor->text())).valor;
    GravaCampo(campo.cabecalho, QVariant::fromValue(valor));
    ClientDataSet &l = dados.cdsNFV_Item;
    if (!l.isEmpty()) {
        l.edit();
        l.fieldByName(QString::fromLatin1(campo.linha)).setAsCurrency(valor);
        l.post();
    }
    if (editor == KvDBEditICMS)
        KvDBEditBaseICMSSub->setFocus();
    else if (editor == KvDBEditBaseICMSSub)
        KvDBEditICMSSub->setFocus();
    CalculaImpostos();
}

void TFormNFVenda::KvDBEditDtEmissaoExit()
{
    if (dados.estado.bshowing)
        return;
    const QDate hoje = dataServidor();
    const QVariant saidaCampo = Campo("DT_SAIDA");
    const QDate saida = saidaCampo.isNull() ? QDate() : saidaCampo.toDate();
    const QString texto = KvDBEditDtEmissao->text().trimmed();
    QDate emissao = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!texto.isEmpty() && texto != QLatin1String("/  /") && !emissao.isValid())
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
    if (!emissao.isValid()) {
        emissao = hoje;
    } else {
        // no later than the exit date allows (an exit date before today sets no limit)
        const qint64 dias = saida.isValid() ? hoje.daysTo(saida) : -1;
        if (dias >= 0 && !shared::ValidaDataDigitada(
                             m_conexao, emissao.toString(QStringLiteral("dd/MM/yyyy")), -1, int(dias), true))
            emissao = hoje;
    }
    GravaCampo("DT_EMISSAO", emissao.startOfDay());
    if (saida.isValid() && saida < emissao) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", emissao.startOfDay());
    }
    MostraCabecalho();
}

void TFormNFVenda::KvDBEditDtSaidaExit()
{
    if (dados.estado.bshowing)
        return;
    const QString texto = KvDBEditDtSaida->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("/  /")) {
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
        MostraCabecalho();
        return;
    }
    const QDate saida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!saida.isValid()) {
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
        KvDBEditDtSaida->clear();
        KvDBEditDtSaida->setFocus();
        return;
    }
    GravaCampo("DT_SAIDA", saida.startOfDay());
    const QVariant emissaoCampo = Campo("DT_EMISSAO");
    if (!emissaoCampo.isNull() && emissaoCampo.toDate() > saida) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", emissaoCampo.toDate().startOfDay());
        KvDBEditDtSaida->setFocus();
    }
    MostraCabecalho();
}

void TFormNFVenda::KvDBEditPlacaExit()
{
    if (!sale_form::PlacaValida(KvDBEditPlaca->text())) {
        shared::ExibeMensagem(QStringLiteral("Placa inválida."), platform::MessageKind::Information);
        KvDBEditPlaca->setFocus();
        return;
    }
    GravaCampo("PLA_VEICULO", KvDBEditPlaca->text().trimmed().toUpper());
}

void TFormNFVenda::dblSerieModeloExit()
{
    const int r = dblSerieModelo->currentIndex();
    if (r < 0 || r >= CDSNFVENDA_GEN_ID.recordCount())
        return;
    const QString serie = CDSNFVENDA_GEN_ID.valueAt(r, 2).toString();
    const QString modelo = CDSNFVENDA_GEN_ID.valueAt(r, 3).toString();
    if (modelo.trimmed() != QLatin1String("55") && ufEmitente.toUpper() == QLatin1String("SC")) {
        shared::MostraMensagem(QStringLiteral("Permitido somente NF eletrônica para a UF do emitente."),
                               platform::MessageKind::Information);
        dblSerieModelo->setFocus();
        return;
    }
    // a printed series needs its dot-matrix printer set up for this user; the choice still goes on
    if (modelo.trimmed() != QLatin1String("55") && !dados.estado.bshowing) {
        const QString aviso =
            sale_form::AvisoImpressoraSerie(shared::ArquivoIniLocal, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt());
        if (!aviso.isEmpty()) {
            shared::MostraMensagem(aviso, platform::MessageKind::Information);
            dblSerieModelo->setFocus();
        }
    }
    if (CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt() == 0) {
        const std::optional<QString> resposta = perguntaNumeroSerie();
        const std::optional<int> numero =
            sale_form::NumeroInicialSerie(resposta.value_or(QStringLiteral("0")));
        if (!numero) {
            shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Information);
            dblSerieModelo->setFocus();
            return;
        }
        if (!sale_form::GravaNumeroInicialSerie(m_conexao, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt(),
                                                *numero)) {
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Information);
            return;
        }
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        sale_form::CarregaSeries(m_conexao, CDSNFVENDA_GEN_ID, Tag == 0, m_parametros.ambiente);
    }
    GravaCampo("NF_SERIE", serie);
    GravaCampo("NF_MODELO", modelo);
    MostraCabecalho();
    if (A1NaoMovimenta()) {
        EditNatOperacao->clear();
        EditNatOperacao->setFocus();
    }
}

// --- carrier and parties ------------------------------------------------------------------------------

void TFormNFVenda::dblTransportadoraChange()
{
    const int r = dblTransportadora->currentIndex() - 1;
    if (r < 0 || r >= cdsTransportadora.recordCount()) {
        for (QLineEdit *e : {EditCNPJTransp, EditEndTransp, EditMunicipioTransp, EditUFTransp, EditIETransp})
            e->clear();
        ComboBoxUF_VEICULO->setCurrentIndex(0);
        KvDBEditANTT->clear();
        KvDBEditANTT->setEnabled(false);
        GravaCampo("ID_TRANSPORTA", QVariant());
        return;
    }
    auto valor = [this, r](const char *c) {
        return cdsTransportadora.valueAt(r, cdsTransportadora.fieldByName(QString::fromLatin1(c)).index())
            .toString()
            .trimmed();
    };
    EditCNPJTransp->setText(valor("CNPJ"));
    EditEndTransp->setText(
        (valor("END_TIPO") + u' ' + valor("END_LOGRAD") + u' ' + valor("END_NUMERO")).simplified());
    EditMunicipioTransp->setText(valor("CIDADE"));
    EditUFTransp->setText(valor("UF"));
    EditIETransp->setText(valor("INSC_ESTAD"));
    KvDBEditANTT->setEnabled(true);
    GravaCampo("ID_TRANSPORTA", valor("ID_FORNEC").toInt());
    dados.estado.bTransportadoraExibida = true;
}

void TFormNFVenda::btnVeiculoClick()
{
    const int id = Campo("ID_TRANSPORTA").toInt();
    TFormVeiculos d(m_conexao, id, this);
    if (d.CDSALTERACAO.recordCount() != 1 && !ExecutaDialogo(d))
        return;
    if (d.CDSALTERACAO.isEmpty())
        return;
    GravaCampo("PLA_VEICULO", d.CDSALTERACAO.fieldByName(QStringLiteral("PLA_VEICULO")).asString());
    GravaCampo("ANTT", d.CDSALTERACAO.fieldByName(QStringLiteral("ANTT")).asString());
    const QString uf =
        d.CDSALTERACAO.fieldByName(QStringLiteral("UF_VEICULO")).asString().trimmed().toUpper();
    int indice = 0;
    for (int i = 1; i < ComboBoxUF_VEICULO->count() && !uf.isEmpty(); ++i)
        if (ComboBoxUF_VEICULO->itemText(i).startsWith(uf)) {
            indice = i;
            break;
        }
    ComboBoxUF_VEICULO->setCurrentIndex(indice);
    GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText());
    MostraCabecalho();
    KvDBEditPlaca->setFocus();
}

void TFormNFVenda::btnLocalRetiradaEntregaClick()
{
    PanelLocais->show();
    PanelLocais->abre(true);
    EditRetirada->setFocus();
}

void TFormNFVenda::PesquisaParte(TPainelPesquisa painel, QLineEdit *edit, platform::ui::DBGrid *grade,
                                 ClientDataSet &ds, const char *campoParte)
{
    const QString texto = edit->text();
    if (texto.trimmed().isEmpty()) {
        GravaCampo(campoParte, QVariant());
        ds.close();
        MostraDadosParte(ds, &ds == &qryRetirada ? camposRetirada : camposEntrega);
        return;
    }
    sale_form::TOpcoesPesquisa op;
    op.modo = modoLocais;
    op.tagId = edit->property("Tag").toInt();
    const sale_form::TPesquisaPainel p = sale_form::MontaPesquisaPainel(painel, texto, op);
    edit->setText(p.textoEdit);
    items::CarregaDataSet(m_conexao, ds, p.sql, p.valores);
    grade->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 260},
                       GridColumn{QStringLiteral("CNPJ"), QStringLiteral("CNPJ/CPF"), 120},
                       GridColumn{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 120}});
    grade->setVisible(p.desdobraGrade);
    MostraDadosParte(ds, &ds == &qryRetirada ? camposRetirada : camposEntrega);
    if (ds.isEmpty()) {
        edit->setProperty("Tag", 0);
        edit->selectAll();
        return;
    }
    ds.first();
    const QString id = ds.fieldCount() == 0 ? QString() : ds.valueAt(0, 0).toString().trimmed();
    const sale_form::TLinhaPesquisada linha{
        ds.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
        id,
        {ds.fieldByName(QStringLiteral("FONE_COMER_COMPLETO")).asString()},
        {ds.fieldByName(QStringLiteral("CNPJ")).asString()}};
    if (sale_form::CorrespondePesquisa(edit->text(), linha) && ds.recordCount() == 1) {
        edit->setText(linha.nome);
        GravaCampo(campoParte, id.toInt());
        edit->setProperty("Tag", 0);
        grade->hide();
    }
}

void TFormNFVenda::AtualizaBotoesNatureza()
{
    const QString cfopNatureza =
        cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()
            ? cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()
            : QString();
    const QString final = cfopNatureza.mid(1, 3);
    BitBtnEntregaFutura->setVisible(final == QLatin1String("116") || final == QLatin1String("117"));
    const bool exportacao = EditCFOP->text().trimmed().startsWith(QLatin1Char('7'));
    BitBtnExportacao->setVisible(exportacao);
    pnlExportacao->setEnabled(exportacao);
    if (!exportacao)
        pnlExportacao->hide();
}

void TFormNFVenda::BitBtnExportacaoClick()
{
    if (!pnlExportacao->isEnabled())
        return;
    // the panel shows what the invoice holds (a recorded invoice brings its export data)
    const auto texto = [this](const char *campo) {
        return dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
    };
    dbcbxUF_EMBARQ->setCurrentIndex(qMax(0, dbcbxUF_EMBARQ->findText(texto("UF_EMBARQ"))));
    dbedtLOC_EMBARQ->setText(texto("LOC_EMBARQ"));
    dbedtLOC_DESPACHO->setText(texto("LOC_DESPACHO"));
    pnlExportacao->adjustSize();
    pnlExportacao->move(BitBtnExportacao->x(), BitBtnExportacao->y() - pnlExportacao->height() - 4);
    pnlExportacao->show();
    pnlExportacao->raise();
    dbcbxUF_EMBARQ->setFocus();
}

void TFormNFVenda::pnlExportacaoClick()
{
    pnlExportacao->hide();
}

void TFormNFVenda::BitBtnEntregaFuturaClick()
{
    // the future-delivery window belongs to the delivery control; it opens when installed
    QWidget *janela = shared::CriaFormulario(QStringLiteral("TFormEntregaFutura"), this);
    if (!janela) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
        CalculaImpostos();
        return;
    }
    janela->setProperty("ID_Cliente", Campo("ID_CLIENTE").toInt());
    janela->setProperty("ID_NFVenda", Campo("ID_NFVENDA").toInt());
    // the quantities already on this invoice count as delivered
    ClientDataSet &l = dados.cdsNFV_Item;
    const bool contaItens = janela->metaObject()->indexOfMethod("AddItemNotaAtual(int,double)") >= 0;
    for (l.first(); contaItens && !l.eof(); l.next())
        if (l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() != QLatin1String("D"))
            QMetaObject::invokeMethod(
                janela, "AddItemNotaAtual",
                Q_ARG(int, int(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger())),
                Q_ARG(double, l.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency().toDouble()));
    if (auto *dialogo = qobject_cast<QDialog *>(janela)) {
        const int resultado = executaDialogo(*dialogo);
        // the quantities to deliver now become lines of the invoice
        if (auto *entrega = qobject_cast<sale_imports::TFormEntregaFutura *>(janela);
            entrega && resultado == QDialog::Accepted)
            sale_imports::AdicionaEntregasNaNota(m_conexao, dados, entrega->Entregas());
    }
    delete janela;
    CalculaImpostos();
    AtualizaBotoesItens();
}

void TFormNFVenda::MostraDadosParte(ClientDataSet &ds, const std::vector<QLineEdit *> &campos)
{
    const bool temLinha = ds.active() && !ds.isEmpty();
    for (QLineEdit *e : campos) {
        const auto *f = temLinha ? ds.findField(e->property("campo").toString()) : nullptr;
        e->setText(f && !f->isNull() ? f->asString().trimmed() : QString());
    }
}

void TFormNFVenda::BitBtnOKRetiradaClick()
{
    PanelLocais->hide();
    if (KvDBEditDesconto->isEnabled())
        KvDBEditDesconto->setFocus();
}

void TFormNFVenda::EditRetiradaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Retirada, EditRetirada, DBGridRetirada, qryRetirada,
                      "ID_FORNEC_RETIRADA");
}

void TFormNFVenda::EditEntregaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Entrega, EditEntrega, DBGridEntrega, qryEntrega, "ID_CLIENTE_ENTREGA");
}

// --- complement, intermediary, commitment note -----------------------------------------------------

void TFormNFVenda::btnComplementoClick()
{
    if (origem)
        return;
    auto d = std::make_unique<TFormNFVenda_Pesquisa_Origem>(m_conexao, this);
    if (!ExecutaDialogo(*d))
        return;
    btnComplemento->setEnabled(false);
    btnComplemento->setText(QStringLiteral("Comp. NF: %1").arg(d->NumeroOrigem()));
    dados.estado.bCamposImpostosManual = true;
    HabilitaImpostosManuais();
    origem = std::move(d);
}

void TFormNFVenda::bitBtnMarketplaceClick()
{
    TFormNFeIntermediador d(m_conexao, this);
    d.executaDialogo = executaDialogo;
    d.FInd_Intermed = Campo("IND_INTERMED").toString();
    d.FID_Intermed = Campo("ID_INTERMED").toInt();
    d.FormShow();
    ExecutaDialogo(d);
    GravaCampo("IND_INTERMED", d.FInd_Intermed);
    GravaCampo("ID_INTERMED", d.FID_Intermed);
    FInd_Intermed = d.FInd_Intermed;
    FID_Intermed = d.FID_Intermed;
}

void TFormNFVenda::bNotaEmpenhoClick()
{
    TfmCompraNotaEmpenho d(this);
    d.edtNotaEmpenho->setText(Campo("NOTA_EMPENHO_COMPRA").toString());
    d.edtPedido->setText(Campo("PEDIDO_COMPRA").toString());
    d.edtContrato->setText(Campo("CONTRATO_COMPRA").toString());
    if (!ExecutaDialogo(d))
        return;
    GravaCampo("NOTA_EMPENHO_COMPRA", d.edtNotaEmpenho->text());
    GravaCampo("PEDIDO_COMPRA", d.edtPedido->text());
    GravaCampo("CONTRATO_COMPRA", d.edtContrato->text());
}

// --- finishing and closing --------------------------------------------------------------------------

void TFormNFVenda::BitBtnImprimirClick()
{
    if (aoFinalizar)
        aoFinalizar(*this);
}

void TFormNFVenda::FechaSemPergunta()
{
    m_fechandoSemPergunta = true;
    close();
}

void TFormNFVenda::closeEvent(QCloseEvent *event)
{
    if (!m_fechandoSemPergunta && !dados.cdsNFV_Item.isEmpty() &&
        shared::CaixaMensagem(
            QStringLiteral("Ao fechar a nota as alterações serão perdidas.\r\rDeseja fechar?\rClique "
                           "em Não para retornar."),
            QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes) {
        event->ignore();
        return;
    }
    dados.estado.bshowing = true;
    origem.reset();
    event->accept();
    QDialog::closeEvent(event);
}

void TFormNFVenda::reject()
{
    // Esc and the title bar go through the closing question
    if (!m_fechandoSemPergunta && !dados.cdsNFV_Item.isEmpty() &&
        shared::CaixaMensagem(
            QStringLiteral("Ao fechar a nota as alterações serão perdidas.\r\rDeseja fechar?\rClique "
                           "em Não para retornar."),
            QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes)
        return;
    m_fechandoSemPergunta = true;
    dados.estado.bshowing = true;
    origem.reset();
    QDialog::reject();
}

void TFormNFVenda::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        shared::AbreAjuda(QStringLiteral("vendas.htm"));
        return;
    case Qt::Key_F3:
        EditClienteKeyPress(999);
        return;
    case Qt::Key_F5:
        if (!dblTransportadora->hasFocus())
            items::IniciaConsultaPreco(shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"),
                                                                        QStringLiteral("CONSULTA_PRECO")));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab in the editors; buttons, grids and the search edits keep their own
        if (qobject_cast<QLineEdit *>(focusWidget()) || qobject_cast<QComboBox *>(focusWidget()) ||
            qobject_cast<QCheckBox *>(focusWidget())) {
            focusNextChild();
            return;
        }
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFormNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == KvDBEditFrete || objeto == KvDBEditSeguro ||
                                               objeto == KvDBEditOutrasDesp || objeto == KvDBEditDesconto)) {
        // amounts take digits and the comma (the discount one minus sign too)
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        if (t.size() == 1 && t.at(0) >= u' ' && !t.at(0).isDigit() && t.at(0) != u',') {
            const bool menos = objeto == KvDBEditDesconto && t.at(0) == u'-' &&
                               !static_cast<QLineEdit *>(objeto)->text().contains(u'-');
            if (!menos)
                return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusIn && objeto == KvDBEditDesconto)
        KvDBEditDescontoEnter();
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == EditCliente || objeto == EditNatOperacao || objeto == EditRetirada ||
            objeto == EditEntrega) {
            auto *edit = static_cast<QLineEdit *>(objeto);
            if (k->text() == QLatin1String("\"") || k->text() == QLatin1String("'")) {
                shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"),
                                       platform::MessageKind::Information);
                return true;
            }
            if (objeto == EditCliente && k->key() == Qt::Key_Insert) {
                BitBtnNovoClienteClick();
                return true;
            }
            if (enter) {
                if (objeto == EditCliente)
                    EditClienteKeyPress(Qt::Key_Return);
                else if (objeto == EditNatOperacao)
                    EditNatOperacaoKeyPress(Qt::Key_Return);
                else if (objeto == EditRetirada)
                    EditRetiradaKeyPress(Qt::Key_Return);
                else
                    EditEntregaKeyPress(Qt::Key_Return);
                return true;
            }
            if (!k->text().isEmpty())
                edit->setProperty("Tag", 0);
        }
    } else if (evento->type() == QEvent::FocusOut && !dados.estado.bshowing) {
        auto *f = static_cast<QFocusEvent *>(evento);
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) {
            QWidget *novo = QApplication::focusWidget();
            if (objeto == EditCliente && !(novo && PanelCliente->isAncestorOf(novo)))
                QMetaObject::invokeMethod(
                    this, [this] { PanelClienteExit(); }, Qt::QueuedConnection);
            else if (objeto == EditNatOperacao && !(novo && PanelNatOperacao->isAncestorOf(novo)))
                QMetaObject::invokeMethod(
                    this, [this] { PanelNatOperacaoExit(); }, Qt::QueuedConnection);
        }
    } else if (evento->type() == QEvent::FocusIn) {
        if (objeto == EditCliente)
            id_cliente = qMax(0, Campo("ID_CLIENTE").toInt());
    }
    return QDialog::eventFilter(objeto, evento);
}

// --- installation -------------------------------------------------------------------------------------

namespace {

void AbreNota(TFormBrowse &janela, int tag)
{
    for (;;) {
        TFormNFVenda form(*shared::ConexaoPrincipal, &janela);
        LigaFaturamentoEGravacao(form);
        form.Tag = tag;
        if (tag == 1) {
            if (janela.cdsModulo.isEmpty())
                return;
            form.iID_NFVenda = janela.cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
        } else {
            form.iNF_Clonar = janela.iNF_Clonar;
        }
        janela.iNF_Clonar = 0;
        if (!form.FormShow())
            return;
        const int resultado = form.exec();
        janela.Filtra();
        if (tag == 1 || resultado != QDialog::Accepted)
            return;
    }
}

// The purchase browse's return actions: a new invoice that returns the current purchase, whole or in part,
// once the purchase may be returned so.
void DevolveCompra(TFormBrowse &janela, bool parcial)
{
    if (janela.sModulo != QLatin1String("NFCOMPRA") || !janela.cdsModulo.active() ||
        janela.cdsModulo.isEmpty())
        return;
    const int idCompra = janela.cdsModulo.fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger();
    if (idCompra <= 0)
        return;
    platform::db::Connection &conexao = *shared::ConexaoPrincipal;
    const sale_imports::TPermissaoDevolucaoCompra permissao = sale_imports::PermiteDevolucaoCompra(
        conexao, idCompra, shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER")));
    if (!permissao.erro.isEmpty()) {
        shared::MostraMensagem(permissao.erro, platform::MessageKind::Error);
        return;
    }
    if (!permissao.permitida) {
        shared::MostraMensagem(permissao.mensagem, platform::MessageKind::Information);
        return;
    }
    TFormNFVenda form(conexao, &janela);
    LigaFaturamentoEGravacao(form);
    form.ID_NFDevolucaoCompra = idCompra;
    form.DevolucaoParcial = parcial;
    if (!form.FormShow())
        return;
    form.exec();
    janela.Filtra();
}

} // namespace

void InstalaNotaFiscalVenda()
{
    shared::RegistraFormulario(QStringLiteral("TFormNFVenda"), [](QWidget *dono) -> QWidget * {
        auto *form = new TFormNFVenda(*shared::ConexaoPrincipal, dono);
        LigaFaturamentoEGravacao(*form);
        return form;
    });
    shared::RegistraFormulario(QStringLiteral("TFormCadIntermediador"), [](QWidget *dono) -> QWidget * {
        return new TFormCadIntermediador(dono, shared::ConexaoPrincipal);
    });
    InstalaEntregaFuturaNFVenda();
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovaNFVClick"),
                              [](TFormBrowse &janela) { AbreNota(janela, 0); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarNFVClick"),
                              [](TFormBrowse &janela) { AbreNota(janela, 1); });
    RegistraManipuladorBrowse(QStringLiteral("mniDevolucaoNotaClick"),
                              [](TFormBrowse &janela) { DevolveCompra(janela, false); });
    RegistraManipuladorBrowse(QStringLiteral("DevoluoPartial1Click"),
                              [](TFormBrowse &janela) { DevolveCompra(janela, true); });
}

} // namespace tavil::backoffice::sale
