#include "backoffice/documents/lines/ui/form_cad_item.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/composition_records.h"
#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/item_checks.h"
#include "backoffice/documents/lines/item_fields.h"
#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/lines/line_defaults.h"
#include "backoffice/documents/lines/price_check_program.h"
#include "backoffice/documents/lines/query_binding.h"
#include "backoffice/documents/lines/ui/form_composicao.h"
#include "backoffice/documents/lines/wholesale.h"
#include "backoffice/registrations/products/stock_locations.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/persistence/parameters/stock_write_off.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::items {

using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

const QStringList kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

QLineEdit *NovoEdit(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(18);
    return e;
}

Currency LeNumero(const QString &texto, bool *ok = nullptr)
{
    Currency c;
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    const bool lido = !t.isEmpty() && Currency::tryParse(t, &c);
    if (ok)
        *ok = lido;
    return c;
}

QString Mostra(Currency c, int casas)
{
    return QString::number(c.toDouble(), 'f', casas).replace(u'.', u',');
}

// The kinds of a bound edit that are not a number of decimals.
constexpr int kTexto = -1;
constexpr int kInteiro = -2;

} // namespace

TFormCadItem::TFormCadItem(QWidget *parent, platform::db::Connection &conexao, IHospedeItem &hospede,
                           TDMComposicao *composicao)
    : QDialog(parent), m_conexao(conexao), m_hospede(hospede), m_composicao(composicao)
{
    setObjectName(QStringLiteral("FormCadItem"));
    setWindowTitle(QStringLiteral("Lançamento de produto/serviço"));
    cdsEstoque.objectName = QStringLiteral("cdsEstoque");
    CriaCDSEST_SERIAL(CDSEST_SERIAL);
    CriaCDSLOTE(CDSLOTE);
    CriacdsLoteVenda(cdsLoteVenda);
    MontaTela();
}

TFormCadItem::~TFormCadItem()
{
    cdsEstoque.afterScroll = nullptr;
}

void TFormCadItem::MontaTela()
{
    // The fields scroll inside the window (it fits a 768-pixel screen); OK and Cancelar stay below them.
    auto *externo = new QVBoxLayout(this);
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBoxCampos"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget(rolagem);
    corpo->setObjectName(QStringLiteral("PanelCampos"));
    auto *raiz = new QVBoxLayout(corpo);
    rolagem->setWidget(corpo);
    externo->addWidget(rolagem, 1);
    PanelProduto = new QWidget(this);
    PanelProduto->setObjectName(QStringLiteral("PanelProduto"));
    auto *lp = new QVBoxLayout(PanelProduto);
    lp->addWidget(new QLabel(
        QStringLiteral("Informe o Código, Identificador, Código de Barras, Referência ou Descrição"),
        PanelProduto));
    EditProduto = new QLineEdit(PanelProduto);
    EditProduto->setObjectName(QStringLiteral("EditProduto"));
    EditProduto->installEventFilter(this);
    auto *linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(EditProduto);
    spdbtnAlterar = new QPushButton(QStringLiteral("..."), PanelProduto);
    spdbtnAlterar->setObjectName(QStringLiteral("spdbtnAlterar"));
    spdbtnAlterar->setToolTip(QStringLiteral("Alterar cadastro do produto"));
    spdbtnIncluir = new QPushButton(QStringLiteral("+"), PanelProduto);
    spdbtnIncluir->setObjectName(QStringLiteral("spdbtnIncluir"));
    spdbtnIncluir->setToolTip(QStringLiteral("Incluir produto no cadastro"));
    linhaProduto->addWidget(spdbtnAlterar);
    linhaProduto->addWidget(spdbtnIncluir);
    lp->addLayout(linhaProduto);
    connect(spdbtnAlterar, &QPushButton::clicked, this, [this] { spdbtnAlterarClick(); });
    connect(spdbtnIncluir, &QPushButton::clicked, this, [this] { Novo1Click(); });
    dsEstoque = std::make_unique<platform::dataset::DataSource>();
    dsEstoque->setDataSet(&cdsEstoque);
    DBGridProdutos = new platform::ui::DBGrid(PanelProduto);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    DBGridProdutos->setDataSource(dsEstoque.get());
    DBGridProdutos->setColumns({{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Ident."), 60},
                                {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto/Serviço"), 250},
                                {QStringLiteral("PRC_CUSTO"), QStringLiteral("Custo"), 70},
                                {QStringLiteral("QTD_ATUAL"), QStringLiteral("Estoque"), 70},
                                {QStringLiteral("QTD_RESERV"), QStringLiteral("Reserva"), 70},
                                {QStringLiteral("PRC_PROMOCIONAL"), QStringLiteral("Promoção"), 70},
                                {QStringLiteral("PRC_ATACADO"), QStringLiteral("Atacado"), 70},
                                {QStringLiteral("PRC_VAREJO"), QStringLiteral("R$ Normal"), 70}});
    DBGridProdutos->setVisible(false);
    connect(DBGridProdutos, &platform::ui::DBGrid::dblClick, this, [this] { EscolheProdutoDaLista(); });
    DBGridProdutos->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        EscolheProdutoDaLista();
        return true;
    };
    lp->addWidget(DBGridProdutos);
    LabelEmbalagem = new QLabel(QStringLiteral("Embalagem"), PanelProduto);
    LabelEmbalagem->setVisible(false);
    lp->addWidget(LabelEmbalagem);
    lblSimilares = new QLabel(QStringLiteral("Ver produtos similares - F6"), PanelProduto);
    lblSimilares->setObjectName(QStringLiteral("lblSimilares"));
    lblSimilares->setVisible(false);
    lblSimilares->setCursor(Qt::PointingHandCursor);
    lblSimilares->installEventFilter(this);
    lp->addWidget(lblSimilares);
    cdsEstoque.afterScroll = [this](ClientDataSet &) { dsEstoqueDataChange(); };
    raiz->addWidget(PanelProduto);

    auto *linha = new QFormLayout;
    KvDBEditQuantidade = NovoEdit(this, QStringLiteral("KvDBEditQuantidade"));
    KvDBEditUnitario = NovoEdit(this, QStringLiteral("KvDBEditUnitario"));
    KvDBEditTotalItem = NovoEdit(this, QStringLiteral("KvDBEditTotalItem"));
    KvDBEditDesc = NovoEdit(this, QStringLiteral("KvDBEditDesc"));
    cbUnidade = new QComboBox(this);
    cbUnidade->setObjectName(QStringLiteral("dblUni_medida"));
    dblCFOP = new QComboBox(this);
    dblCFOP->setObjectName(QStringLiteral("dblCFOP"));
    dblCST = new QComboBox(this);
    dblCST->setObjectName(QStringLiteral("dblCST"));
    dblCSOSN = new QComboBox(this);
    dblCSOSN->setObjectName(QStringLiteral("dblCSOSN"));
    LabelQuantidade = new QLabel(QStringLiteral("Quantidade"), this);
    LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
    linha->addRow(LabelQuantidade, KvDBEditQuantidade);
    auto *linhaUnidade = new QHBoxLayout;
    linhaUnidade->addWidget(cbUnidade, 1);
    btnUni_medidaIncluir = new QPushButton(QStringLiteral("..."), this);
    btnUni_medidaIncluir->setObjectName(QStringLiteral("btnUni_medidaIncluir"));
    btnUni_medidaIncluir->setToolTip(QStringLiteral("Abrir Fatores de Conversão"));
    btnUni_medidaIncluir->setVisible(false);
    linhaUnidade->addWidget(btnUni_medidaIncluir);
    linha->addRow(QStringLiteral("Unidade"), linhaUnidade);
    connect(btnUni_medidaIncluir, &QPushButton::clicked, this, [this] { btnUni_medidaIncluirClick(); });
    linha->addRow(QStringLiteral("Valor Unitário - R$"), KvDBEditUnitario);
    linha->addRow(QStringLiteral("Desconto - R$"), KvDBEditDesc);
    linha->addRow(QStringLiteral("Total - R$"), KvDBEditTotalItem);
    linha->addRow(QStringLiteral("CFOP"), dblCFOP);
    dblCFOP->installEventFilter(this);
    connect(dblCFOP, &QComboBox::activated, this, [this] { dblCFOPExit(); });
    linha->addRow(QStringLiteral("CST"), dblCST);
    linha->addRow(QStringLiteral("CSOSN"), dblCSOSN);
    dbedtPOR_FCP = Liga(this, "dbedtPOR_FCP", "POR_FCP_UF_DEST", 2);
    linha->addRow(QStringLiteral("% FCP DEST"), dbedtPOR_FCP);
    raiz->addLayout(linha);
    for (const auto &[combo, campo] : {std::pair{dblCST, "CST"}, std::pair{dblCSOSN, "CSOSN"}})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo = combo, campo = campo] {
            if (m_mostrandoLinha || !bTerminou_OnShow)
                return;
            DefineCampo(m_hospede.Linhas(), QString::fromLatin1(campo), combo->currentText());
            ExibeICMSSubstituto();
        });
    lblAtacadoQtd = new QLabel(this);
    lblAtacadoQtd->setObjectName(QStringLiteral("lblAtacadoQtd"));
    raiz->addWidget(lblAtacadoQtd);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto aba = [&](QWidget *&w, const char *nome, const char *titulo) {
        w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, QString::fromUtf8(titulo));
        return new QFormLayout(w);
    };
    auto *fSer = aba(tsSeriais, "tsSeriais", "Seriais");
    CheckListBoxSerial = new QListWidget(tsSeriais);
    CheckListBoxSerial->setObjectName(QStringLiteral("CheckListBoxSerial"));
    MaskSerialPesquisa = new QLineEdit(tsSeriais);
    MaskSerialPesquisa->setObjectName(QStringLiteral("MaskSerialPesquisa"));
    fSer->addRow(QStringLiteral("Pesquisa:"), MaskSerialPesquisa);
    fSer->addRow(CheckListBoxSerial);
    BitBtnSerial_Novo = new QPushButton(QStringLiteral("Novo"), tsSeriais);
    BitBtnSerial_Novo->setObjectName(QStringLiteral("BitBtnSerial_Novo"));
    BitBtnSerial_Novo->setVisible(false);
    fSer->addRow(BitBtnSerial_Novo);
    connect(MaskSerialPesquisa, &QLineEdit::textEdited, this,
            [this](const QString &t) { MaskSerialPesquisaKeyUp(t); });
    connect(MaskSerialPesquisa, &QLineEdit::returnPressed, this, [this] { CheckListBoxSerial->setFocus(); });
    connect(BitBtnSerial_Novo, &QPushButton::clicked, this, [this] { BitBtnSerial_NovoClick(); });
    PerguntaNovoSerial = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Inclusão de serial para o produto"),
                                                QStringLiteral("Digite o número do serial:"),
                                                QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    auto *fST = aba(tsST, "tsST", "ST");
    const int cp = shared::CasasDecimaisPreco;
    KvDBEditVLR_BC_ICMS_ST = Liga(tsST, "KvDBEditVLR_BC_ICMS_ST", "VLR_BC_ICMS_ST_DG", cp);
    KvDBEditVLR_ICMS_ST = Liga(tsST, "KvDBEditVLR_ICMS_ST", "VLR_ICMS_ST_DG", cp);
    KvDBEditALIQ_ST_DEST = Liga(tsST, "KvDBEditALIQ_ST_DEST", "ALIQ_ST_DEST", cp);
    KvDBEditMVA = Liga(tsST, "KvDBEditMVA", "MVA", cp);
    fST->addRow(QStringLiteral("Base ICMS ST"), KvDBEditVLR_BC_ICMS_ST);
    fST->addRow(QStringLiteral("Valor ICMS ST"), KvDBEditVLR_ICMS_ST);
    fST->addRow(QStringLiteral("Alíquota ST destino"), KvDBEditALIQ_ST_DEST);
    fST->addRow(QStringLiteral("MVA"), KvDBEditMVA);
    connect(KvDBEditMVA, &QLineEdit::editingFinished, this, [this] { ExibeAbaST(); });
    lblICMSSubstituto = new QLabel(QStringLiteral("Valor ICMS Substituto"), tsST);
    lblICMSSubstituto->setObjectName(QStringLiteral("lblICMSSubstituto"));
    KvDBedtICMSSubstituto = Liga(tsST, "KvDBedtICMSSubstituto", "VLR_ICMS_SUBSTITUTO", cp);
    fST->addRow(lblICMSSubstituto, KvDBedtICMSSubstituto);
    pnlSTRetido = new QGroupBox(QStringLiteral("ST retido"), tsST);
    pnlSTRetido->setObjectName(QStringLiteral("pnlSTRetido"));
    auto *fRet = new QFormLayout(pnlSTRetido);
    fRet->addRow(QStringLiteral("Valor BC ICMS ST retido"),
                 Liga(pnlSTRetido, "KvDBEdtValorBC_ICMS_Ret", "VLR_BC_ICMS_ST_RET", cp));
    fRet->addRow(QStringLiteral("Valor ICMS ST retido"),
                 Liga(pnlSTRetido, "KvDBEdtValor_ICMS_Ret", "VLR_ICMS_ST_RET", cp));
    pnlSTRetido->setVisible(false);
    fST->addRow(pnlSTRetido);
    auto *btnST = new QPushButton(QStringLiteral("Valores de ST da última compra"), tsST);
    btnST->setObjectName(QStringLiteral("btnSTCompra"));
    fST->addRow(btnST);
    connect(btnST, &QPushButton::clicked, this, [this] { btnSTCompraClick(); });
    fST->addRow(
        new QLabel(QStringLiteral("Atenção!\nPara o preenchimento correto dos valores retidos de ICMS-ST, "
                                  "consulte o seu contabilista."),
                   tsST));
    auto *fVenda = aba(tsPedidoCompra, "tsPedidoCompra", "Venda");
    auto *gbPedido = new QGroupBox(QStringLiteral("Pedido de Compra"), tsPedidoCompra);
    auto *fPedido = new QFormLayout(gbPedido);
    auto *dbedtNPED_COMPRA = Liga(gbPedido, "dbedtNPED_COMPRA", "NPED_COMPRA", kTexto, 15);
    auto *dbedtItem_Compra = Liga(gbPedido, "dbedtItem_Compra", "ITEM_COMPRA", kInteiro, 6);
    dbedtItem_Compra->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), dbedtItem_Compra));
    fPedido->addRow(QStringLiteral("Número"), dbedtNPED_COMPRA);
    fPedido->addRow(QStringLiteral("Item"), dbedtItem_Compra);
    fVenda->addRow(gbPedido);
    dbedtFCI = Liga(tsPedidoCompra, "dbedtFCI", "FCI", kTexto, 36);
    fVenda->addRow(QStringLiteral("Ficha de Conteúdo de Importação"), dbedtFCI);
    connect(dbedtNPED_COMPRA, &QLineEdit::returnPressed, dbedtItem_Compra,
            [dbedtItem_Compra] { dbedtItem_Compra->setFocus(); });
    connect(dbedtItem_Compra, &QLineEdit::returnPressed, this, [this] { dbedtFCI->setFocus(); });
    auto *gbImpostos = new QGroupBox(QStringLiteral("Impostos"), tsPedidoCompra);
    auto *fImpostos = new QFormLayout(gbImpostos);
    const QStringList cstPisVenda{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                  QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                  QStringLiteral("49"), QStringLiteral("99")};
    const struct
    {
        const char *imposto, *base, *cst, *por;
        QLineEdit **aliquota;
    } impostosVenda[] = {
        {"PIS", "dbedtPOR_BC_PIS_NFV", "dbcbxCST_PIS", "dbedtPOR_PIS", &dbedtPOR_PIS},
        {"COFINS", "dbedtPOR_BC_COFINS_NFV", "dbcbxCST_COFINS", "dbedtPOR_COFINS", &dbedtPOR_COFINS}};
    for (const auto &i : impostosVenda) {
        const QString imposto = QString::fromLatin1(i.imposto);
        const QByteArray campoBase = "POR_BC_" + QByteArray(i.imposto),
                         campoCst = "CST_" + QByteArray(i.imposto), campoPor = "POR_" + QByteArray(i.imposto);
        fImpostos->addRow(QStringLiteral("% Base ") + imposto,
                          Liga(gbImpostos, i.base, campoBase.constData(), cp));
        fImpostos->addRow(QStringLiteral("CST ") + imposto,
                          LigaCombo(gbImpostos, i.cst, campoCst.constData(), cstPisVenda));
        *i.aliquota = Liga(gbImpostos, i.por, campoPor.constData(), cp);
        fImpostos->addRow(QStringLiteral("% ") + imposto, *i.aliquota);
    }
    fVenda->addRow(gbImpostos);
    btnComposicao = new QPushButton(QStringLiteral("Composição"), tsPedidoCompra);
    btnComposicao->setObjectName(QStringLiteral("btnComposicao"));
    btnComposicao->setVisible(false);
    fVenda->addRow(btnComposicao);
    chbxIncluirFatura = new QCheckBox(QStringLiteral("Incluir valor na fatura"), tsPedidoCompra);
    chbxIncluirFatura->setObjectName(QStringLiteral("chbxIncluirFatura"));
    chbxIncluirFatura->setChecked(true);
    fVenda->addRow(chbxIncluirFatura);
    chbxImpostoManual = new QCheckBox(QStringLiteral("Informar ICMS e IPI manualmente"), tsPedidoCompra);
    chbxImpostoManual->setObjectName(QStringLiteral("chbxImpostoManual"));
    fVenda->addRow(chbxImpostoManual);
    pnlImpostosManual = new QWidget(tsPedidoCompra);
    pnlImpostosManual->setObjectName(QStringLiteral("pnlImpostosManual"));
    auto *fManual = new QFormLayout(pnlImpostosManual);
    fManual->setContentsMargins(0, 0, 0, 0);
    KvDBEditVLR_BC_ICMS_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_BC_ICMS_Manual"));
    KvDBEditVLR_ICMS_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_ICMS_Manual"));
    KvDBEditVLR_IPI_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_IPI_Manual"));
    fManual->addRow(QStringLiteral("Base ICMS"), KvDBEditVLR_BC_ICMS_Manual);
    fManual->addRow(QStringLiteral("Valor ICMS"), KvDBEditVLR_ICMS_Manual);
    fManual->addRow(QStringLiteral("Valor IPI"), KvDBEditVLR_IPI_Manual);
    pnlFCP = new QWidget(pnlImpostosManual);
    pnlFCP->setObjectName(QStringLiteral("pnlFCP"));
    auto *fFCP = new QFormLayout(pnlFCP);
    fFCP->setContentsMargins(0, 0, 0, 0);
    KvDBEditPorc_FCP_Manual = NovoEdit(pnlFCP, QStringLiteral("KvDBEditPorc_FCP_Manual"));
    KvDBEditVLR_FCP_Manual = NovoEdit(pnlFCP, QStringLiteral("KvDBEditVLR_FCP_Manual"));
    fFCP->addRow(QStringLiteral("% FCP"), KvDBEditPorc_FCP_Manual);
    fFCP->addRow(QStringLiteral("Valor FCP"), KvDBEditVLR_FCP_Manual);
    fManual->addRow(pnlFCP);
    pnlFCP->setVisible(false);
    pnlImpostosManual->setVisible(false);
    fVenda->addRow(pnlImpostosManual);
    cbPisCofinsManual =
        new QCheckBox(QStringLiteral("Informar Valor do PIS e COFINS manualmente"), tsPedidoCompra);
    cbPisCofinsManual->setObjectName(QStringLiteral("cbPisCofinsManual"));
    fVenda->addRow(cbPisCofinsManual);
    pnlPisCofinsManual = new QWidget(tsPedidoCompra);
    auto *fPisCofins = new QFormLayout(pnlPisCofinsManual);
    fPisCofins->setContentsMargins(0, 0, 0, 0);
    dbedtVLR_PIS_NFV = NovoEdit(pnlPisCofinsManual, QStringLiteral("dbedtVLR_PIS_NFV"));
    dbedtVLR_COFINS_NFV = NovoEdit(pnlPisCofinsManual, QStringLiteral("dbedtVLR_COFINS_NFV"));
    fPisCofins->addRow(QStringLiteral("Valor PIS"), dbedtVLR_PIS_NFV);
    fPisCofins->addRow(QStringLiteral("Valor COFINS"), dbedtVLR_COFINS_NFV);
    pnlPisCofinsManual->setVisible(false);
    fVenda->addRow(pnlPisCofinsManual);
    connect(chbxImpostoManual, &QCheckBox::clicked, this, [this] { chbxImpostoManualClick(); });
    connect(cbPisCofinsManual, &QCheckBox::clicked, this, [this] { cbPisCofinsManualClick(); });
    for (QLineEdit *e : {KvDBEditVLR_BC_ICMS_Manual, KvDBEditVLR_ICMS_Manual, KvDBEditVLR_IPI_Manual,
                         KvDBEditPorc_FCP_Manual, KvDBEditVLR_FCP_Manual})
        connect(e, &QLineEdit::editingFinished, this, [this] { KvDBEditVLR_BC_ICMS_ManualExit(); });
    for (const auto &[edit, campo] :
         {std::pair{dbedtVLR_PIS_NFV, "VLR_PIS"}, std::pair{dbedtVLR_COFINS_NFV, "VLR_COFINS"}})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, campo = campo] {
            DefineCampo(m_hospede.Linhas(), QString::fromLatin1(campo),
                        QVariant::fromValue(LeNumero(edit->text())));
        });
    btnIndicadorTrib = new QPushButton(QStringLiteral("Indicador de Tributação"), tsPedidoCompra);
    btnIndicadorTrib->setObjectName(QStringLiteral("btnIndicadorTrib"));
    fVenda->addRow(btnIndicadorTrib);
    connect(btnIndicadorTrib, &QPushButton::clicked, this, [this] { btnIndicadorTribClick(); });
    connect(btnComposicao, &QPushButton::clicked, this, [this] { btnComposicaoClick(); });
    ExecutaComposicao = [](TFComposicao &d) { return d.exec(); };
    auto *fDI = aba(tsDI, "tsDI", "DI");
    BitBtnDeclaracaoImportacao = new QPushButton(QStringLiteral("Declaração de Importação"), tsDI);
    BitBtnDeclaracaoImportacao->setObjectName(QStringLiteral("BitBtnDeclaracaoImportacao"));
    fDI->addRow(BitBtnDeclaracaoImportacao);
    connect(BitBtnDeclaracaoImportacao, &QPushButton::clicked, this,
            [this] { BitBtnDeclaracaoImportacaoClick(); });
    auto *fCompra = aba(tsNFCompra, "tsNFCompra", "Compra");
    cbIPI = new QComboBox(tsNFCompra);
    cbIPI->setObjectName(QStringLiteral("cbIPI"));
    cbIPI->addItems({QStringLiteral("Em percentual"), QStringLiteral("Em R$")});
    KvDBEditIPI = NovoEdit(tsNFCompra, QStringLiteral("KvDBEditIPI"));
    LabelPOR_IPI = new QLabel(QStringLiteral("% IPI:"), tsNFCompra);
    LabelPOR_IPI->setObjectName(QStringLiteral("LabelPOR_IPI"));
    fCompra->addRow(QStringLiteral("% Base ICMS"), Liga(tsNFCompra, "KvDBEditPOR_BC_ICMS", "POR_BC_ICMS", 2));
    fCompra->addRow(QStringLiteral("% ICMS"), Liga(tsNFCompra, "KvDBEditPOR_ICMS", "POR_ICMS", 2));
    fCompra->addRow(
        QStringLiteral("CST IPI"),
        LigaCombo(tsNFCompra, "DBComboBoxCST_IPI", "CST_IPI",
                  {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                   QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("49"), QStringLiteral("50"),
                   QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"),
                   QStringLiteral("55"), QStringLiteral("99")}));
    dblCENQ = new QComboBox(tsNFCompra);
    dblCENQ->setObjectName(QStringLiteral("dblCENQ"));
    fCompra->addRow(QStringLiteral("Enquadramento IPI"), dblCENQ);
    m_combosLigados.emplace_back(dblCENQ, QStringLiteral("CENQ"));
    connect(dblCENQ, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_mostrandoLinha && bTerminou_OnShow)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("CENQ"), dblCENQ->currentData().toString());
    });
    fCompra->addRow(QStringLiteral("IPI"), cbIPI);
    fCompra->addRow(LabelPOR_IPI, KvDBEditIPI);
    fCompra->addRow(QStringLiteral("% Base IPI"), Liga(tsNFCompra, "KvDBEdit17", "IPI_VBC", 2));
    QStringList cstPisCompra;
    for (int c : {50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73, 74, 75, 98, 99})
        cstPisCompra << QString::number(c);
    fCompra->addRow(QStringLiteral("CST PIS"),
                    LigaCombo(tsNFCompra, "DBComboBoxCST_PIS", "CST_PIS", cstPisCompra));
    fCompra->addRow(QStringLiteral("% PIS"), Liga(tsNFCompra, "KvDBEditPIS", "POR_PIS", 2));
    fCompra->addRow(QStringLiteral("% Base PIS"), Liga(tsNFCompra, "dbedtPOR_BC_PIS", "POR_BC_PIS", 2));
    fCompra->addRow(QStringLiteral("CST COFINS"),
                    LigaCombo(tsNFCompra, "DBComboBoxCST_COFINS", "CST_COFINS", cstPisCompra));
    fCompra->addRow(QStringLiteral("% COFINS"), Liga(tsNFCompra, "KvDBEditCOFINS", "POR_COFINS", 2));
    fCompra->addRow(QStringLiteral("% Base COFINS"),
                    Liga(tsNFCompra, "dbedtPOR_BC_COFINS", "POR_BC_COFINS", 2));
    dbchbVLR_BC_ICMS_DG = new QCheckBox(QStringLiteral("Cálculo automático"), tsNFCompra);
    dbchbVLR_BC_ICMS_DG->setObjectName(QStringLiteral("dbchbVLR_BC_ICMS_DG"));
    dbchbVLR_BC_ICMS_DG->setChecked(true);
    fCompra->addRow(dbchbVLR_BC_ICMS_DG);
    lblVLR_BC_ICMS = new QLabel(QStringLiteral("Valor Base ICMS"), tsNFCompra);
    dbedtVLR_BC_ICMS = Liga(tsNFCompra, "dbedtVLR_BC_ICMS", "VLR_BC_ICMS", cp);
    fCompra->addRow(lblVLR_BC_ICMS, dbedtVLR_BC_ICMS);
    lblVlrICMS = new QLabel(QStringLiteral("Valor ICMS"), tsNFCompra);
    KvDBEditValor_ICMS = Liga(tsNFCompra, "KvDBEditValor_ICMS", "VLR_ICMS", 2);
    fCompra->addRow(lblVlrICMS, KvDBEditValor_ICMS);
    connect(dbchbVLR_BC_ICMS_DG, &QCheckBox::clicked, this, [this] { dbchbVLR_BC_ICMS_DGClick(); });
    KvDBEditPOR_FCP = Liga(tsNFCompra, "KvDBEditPOR_FCP", "POR_FCP_ST", 2);
    KvDBEditBC_FCP = Liga(tsNFCompra, "KvDBEditBC_FCP", "VLR_BC_FCP_ST", 2);
    DBTextValorST = new QLabel(tsNFCompra);
    DBTextValorST->setObjectName(QStringLiteral("DBTextValorST"));
    fCompra->addRow(QStringLiteral("% FCP ST"), KvDBEditPOR_FCP);
    fCompra->addRow(QStringLiteral("Valor BC FCP ST"), KvDBEditBC_FCP);
    fCompra->addRow(QStringLiteral("Valor FCP ST"), DBTextValorST);
    for (QLineEdit *e : {KvDBEditPOR_FCP, KvDBEditBC_FCP})
        connect(e, &QLineEdit::editingFinished, this, [this] { CalculaFCPST(); });
    connect(cbIPI, &QComboBox::currentIndexChanged, this, [this] { cbIPIChange(); });
    connect(KvDBEditIPI, &QLineEdit::editingFinished, this, [this] {
        if (ConfereValor(KvDBEditIPI, QStringLiteral("POR_IPI")))
            DefineCampo(m_hospede.Linhas(), QStringLiteral("POR_IPI"),
                        QVariant::fromValue(LeNumero(KvDBEditIPI->text())));
    });
    auto *fDeso = aba(tsDesoneracao, "tsDesoneracao", "Desoneração");
    dbedtVLR_ICM_DESO = Liga(tsDesoneracao, "dbedtVLR_ICM_DESO", "VLR_ICM_DESO", cp);
    dblID_MOTIVO_DESO = new QComboBox(tsDesoneracao);
    dblID_MOTIVO_DESO->setObjectName(QStringLiteral("dblID_MOTIVO_DESO"));
    fDeso->addRow(QStringLiteral("Valor ICMS desonerado"), dbedtVLR_ICM_DESO);
    fDeso->addRow(QStringLiteral("Motivo"), dblID_MOTIVO_DESO);
    connect(dblID_MOTIVO_DESO, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_mostrandoLinha && bTerminou_OnShow)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("ID_MOTIVO_DESO"),
                        dblID_MOTIVO_DESO->currentData().toInt() > 0
                            ? QVariant(dblID_MOTIVO_DESO->currentData().toInt())
                            : QVariant());
    });
    auto *fObs = aba(tsObservacao, "tsObservacao", "Obs.");
    dbredtItemObserv = new QPlainTextEdit(tsObservacao);
    dbredtItemObserv->setObjectName(QStringLiteral("dbredtItemObserv"));
    dbredtItemObserv->installEventFilter(this);
    fObs->addRow(dbredtItemObserv);
    fObs->addRow(
        new QLabel(QStringLiteral("F2 - descrição complementar do produto   F3 - observação do produto   "
                                  "F4 - copiar para as informações complementares da nota"),
                   tsObservacao));
    connect(dbredtItemObserv, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrandoLinha)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("OBSERVACAO"),
                        dbredtItemObserv->toPlainText().left(kTamanhoObservacao));
    });
    auto *fExp = aba(tsNFVExportacao, "tsNFVExportacao", "Exportação");
    fExp->addRow(QStringLiteral("Chave NF-e"), Liga(tsNFVExportacao, "dbedtCHNFE", "CHNFE", kTexto, 44));
    fExp->addRow(QStringLiteral("Quantidade exportada"),
                 Liga(tsNFVExportacao, "dbedtQEXPORT", "QEXPORT", shared::CasasDecimaisQtde));
    fExp->addRow(QStringLiteral("Drawback"), Liga(tsNFVExportacao, "dbedtNDRAW", "NDRAW", kTexto, 11));
    fExp->addRow(QStringLiteral("Registro de exportação"),
                 Liga(tsNFVExportacao, "dbedtNRE", "NRE", kTexto, 12));
    auto *qtdTrib =
        Liga(tsNFVExportacao, "DBEditQTD_TRIBUTAVEL", "QTD_TRIBUTAVEL", shared::CasasDecimaisQtde);
    auto *unitTrib = Liga(tsNFVExportacao, "DBEditVLR_UNIT_TRIBUTAVEL", "VLR_UNIT_TRIBUTAVEL", 10, 30);
    for (QLineEdit *e : {qtdTrib, unitTrib})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .]*,?[0-9 .]*")), e));
    fExp->addRow(QStringLiteral("Quantidade tributável"), qtdTrib);
    fExp->addRow(QStringLiteral("Valor unitário tributável"), unitTrib);
    connect(unitTrib, &QLineEdit::returnPressed, this, [this] { BitBtnGravar->setFocus(); });
    auto *fLote = aba(tsLote, "tsLote", "Lote");
    pnlLoteVenda = new QWidget(tsLote);
    pnlLoteVenda->setObjectName(QStringLiteral("pnlLoteVenda"));
    auto *fLoteVenda = new QFormLayout(pnlLoteVenda);
    fLoteVenda->addRow(
        new QLabel(QStringLiteral("Informe a quantidade dos lotes que deseja baixar"), pnlLoteVenda));
    // a lot grid over its working copy
    auto grade = [](QWidget *pai, const char *nome, std::unique_ptr<platform::dataset::DataSource> &fonte,
                    ClientDataSet &cds, const QVector<platform::dataset::GridColumn> &colunas) {
        fonte = std::make_unique<platform::dataset::DataSource>();
        fonte->setDataSet(&cds);
        auto *g = new platform::ui::DBGrid(pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte.get());
        g->setColumns(colunas);
        return g;
    };
    dbgLoteVenda = grade(pnlLoteVenda, "dbgLoteVenda", dsLoteVenda, cdsLoteVenda,
                         {{QStringLiteral("NUM_LOTE"), QStringLiteral("Número do lote"), 120},
                          {QStringLiteral("DT_VALIDAD"), QStringLiteral("Validade"), 90},
                          {QStringLiteral("QTD_ATUAL"), QStringLiteral("Quantidade atual"), 110},
                          {QStringLiteral("QTIDADE"), QStringLiteral("Quantidade baixar"), 110}});
    fLoteVenda->addRow(dbgLoteVenda);
    fLote->addRow(pnlLoteVenda);
    pnlLoteCompra = new QWidget(tsLote);
    pnlLoteCompra->setObjectName(QStringLiteral("pnlLoteCompra"));
    auto *fLoteCompra = new QFormLayout(pnlLoteCompra);
    dbedtNUM_LOTE = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtNUM_LOTE"));
    dbedtNUM_LOTE->setMaxLength(30);
    dbedtDT_FABRICACAO = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtDT_FABRICACAO"));
    dbedtDT_VALIDAD = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtDT_VALIDAD"));
    dbedtQTD_ENTRADA = NovoEdit(pnlLoteCompra, QStringLiteral("dbedtQTD_ENTRADA"));
    for (QLineEdit *d : {dbedtDT_FABRICACAO, dbedtDT_VALIDAD})
        d->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    fLoteCompra->addRow(QStringLiteral("Lote"), dbedtNUM_LOTE);
    fLoteCompra->addRow(QStringLiteral("Data Fabricação"), dbedtDT_FABRICACAO);
    fLoteCompra->addRow(QStringLiteral("Data Validade"), dbedtDT_VALIDAD);
    fLoteCompra->addRow(QStringLiteral("Quantidade"), dbedtQTD_ENTRADA);
    auto *botoesLote = new QHBoxLayout;
    btnLoteIncluir = new QPushButton(QStringLiteral("Incluir"), pnlLoteCompra);
    btnLoteIncluir->setObjectName(QStringLiteral("btnLoteIncluir"));
    btnLoteExcluir = new QPushButton(QStringLiteral("Excluir"), pnlLoteCompra);
    btnLoteExcluir->setObjectName(QStringLiteral("btnLoteExcluir"));
    btnLoteOK = new QPushButton(QStringLiteral("OK"), pnlLoteCompra);
    btnLoteOK->setObjectName(QStringLiteral("btnLoteOK"));
    btnLoteOK->setEnabled(false);
    botoesLote->addWidget(btnLoteIncluir);
    botoesLote->addWidget(btnLoteExcluir);
    botoesLote->addWidget(btnLoteOK);
    fLoteCompra->addRow(botoesLote);
    dbgLote = grade(pnlLoteCompra, "dbgLote", dsLote, CDSLOTE,
                    {{QStringLiteral("NUM_LOTE"), QStringLiteral("Lote"), 120},
                     {QStringLiteral("DT_FABRICACAO"), QStringLiteral("Data Fabricação"), 100},
                     {QStringLiteral("DT_VALIDAD"), QStringLiteral("Data Validade"), 100},
                     {QStringLiteral("QTD_ENTRADA"), QStringLiteral("Quantidade"), 90}});
    fLoteCompra->addRow(dbgLote);
    fLote->addRow(pnlLoteCompra);
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA})
        e->setEnabled(false);
    connect(btnLoteIncluir, &QPushButton::clicked, this, [this] { btnLoteIncluirClick(); });
    connect(btnLoteExcluir, &QPushButton::clicked, this, [this] { btnLoteExcluirClick(); });
    connect(btnLoteOK, &QPushButton::clicked, this, [this] { btnLoteOKClick(); });
    connect(dbedtDT_FABRICACAO, &QLineEdit::editingFinished, this, [this] { dbedtDT_FABRICACAOExit(); });
    connect(dbedtDT_VALIDAD, &QLineEdit::editingFinished, this, [this] { dbedtDT_VALIDADExit(); });

    auto *fCtrl = aba(tbControles, "tbControles", "Controles Especiais");
    gbVeiculo = new QGroupBox(QStringLiteral("Veículo"), tbControles);
    gbVeiculo->setObjectName(QStringLiteral("gbVeiculo"));
    auto *fVeiculo = new QFormLayout(gbVeiculo);
    KvDBEdit1 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit1"));
    KvDBEdit1->setMaxLength(17);
    KvDBEdit4 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit4"));
    KvDBEdit5 = NovoEdit(gbVeiculo, QStringLiteral("KvDBEdit5"));
    for (QLineEdit *ano : {KvDBEdit4, KvDBEdit5}) {
        ano->setMaxLength(4);
        ano->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ano));
    }
    auto digitos = [](QLineEdit *e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    const int cq = shared::CasasDecimaisQtde;
    fVeiculo->addRow(QStringLiteral("Chassi"), KvDBEdit1);
    // the vehicle's other fields (KvDBEdit4 and KvDBEdit5, the years, are checked when left)
    const struct
    {
        const char *rotulo, *nome, *campo;
        int casas, tamanho;
        bool soDigitos;
    } veiculo[] = {{"Número do motor", "KvDBEdit2", "NUMERO_MOTOR", kTexto, 100, false},
                   {"Série", "KvDBEdit3", "SERIE_VEICULO", kTexto, 100, false},
                   {"Código marca/modelo", "KvDBEdit6", "COD_MARCA_MODELO", kTexto, 100, true},
                   {"Potência", "KvDBEdit7", "POTENCIA_VEICULO", kTexto, 100, false},
                   {"Cilindrada", "KvDBEdit8", "CILINDRADA_VEICULO", kTexto, 100, false},
                   {"Distância entre eixos", "KvDBEdit9", "DIST_ENTRE_EIXO", cq, 18, false},
                   {"Capacidade de tração", "KvDBEdit10", "CAPACIDADE_TRACAO", cq, 18, false},
                   {"Peso líquido", "KvDBEdit11", "PESO_LIQ_VEICULO", cq, 18, false},
                   {"Peso bruto", "KvDBEdit12", "PESO_BRUTO_VEICULO", cq, 18, false},
                   {"Tipo de pintura", "KvDBEdit13", "TIPO_PINTURA_VEICULO", kTexto, 100, false},
                   {"Capacidade de lotação", "KvDBEdit14", "CAP_LOTACAO_VEICULO", kInteiro, 9, true},
                   {"Código da cor", "KvDBEdit15", "COD_COR_VEICULO", kTexto, 100, false},
                   {"Descrição da cor", "KvDBEdit16", "DESC_COR_VEICULO", kTexto, 100, false}};
    fVeiculo->addRow(QStringLiteral("Ano modelo"), KvDBEdit4);
    fVeiculo->addRow(QStringLiteral("Ano fabricação"), KvDBEdit5);
    for (const auto &v : veiculo) {
        QLineEdit *e = Liga(gbVeiculo, v.nome, v.campo, v.casas, v.tamanho);
        fVeiculo->addRow(QString::fromUtf8(v.rotulo), v.soDigitos ? digitos(e) : e);
    }
    for (const TComboVeiculo &v : CombosVeiculo()) {
        auto *cb = new QComboBox(gbVeiculo);
        cb->setObjectName(QString::fromLatin1(v.nome));
        cb->addItems(v.itens);
        cb->setCurrentIndex(-1);
        fVeiculo->addRow(QString::fromUtf8(v.rotulo), cb);
        const QString campo = QString::fromLatin1(v.campo);
        const int tamanho = v.tamanho;
        m_combosVeiculo.emplace_back(cb, &v);
        // a vehicle code is written only when one is chosen
        connect(cb, &QComboBox::currentIndexChanged, this, [this, cb, campo, tamanho] {
            if (!m_mostrandoLinha && bTerminou_OnShow && !cb->currentText().isEmpty())
                DefineCampo(m_hospede.Linhas(), campo, CodigoItemVeiculo(cb->currentText(), tamanho));
        });
    }
    KvDBEdit1->installEventFilter(this);
    KvDBEdit4->installEventFilter(this);
    KvDBEdit5->installEventFilter(this);
    fCtrl->addRow(gbVeiculo);
    gbArmas = new QGroupBox(QStringLiteral("Armamento"), tbControles);
    gbArmas->setObjectName(QStringLiteral("gbArmas"));
    auto *fArmas = new QFormLayout(gbArmas);
    ComboBoxIndicadorTipoArma = new QComboBox(gbArmas);
    ComboBoxIndicadorTipoArma->setObjectName(QStringLiteral("ComboBoxIndicadorTipoArma"));
    ComboBoxIndicadorTipoArma->addItems({QStringLiteral("Uso permitido"), QStringLiteral("Uso restrito")});
    ComboBoxIndicadorTipoArma->setCurrentIndex(-1);
    DBEditSerieCano = NovoEdit(gbArmas, QStringLiteral("DBEditSerieCano"));
    DBEditSerieCano->setMaxLength(15);
    DBMemoDescArma = new QPlainTextEdit(gbArmas);
    DBMemoDescArma->setObjectName(QStringLiteral("DBMemoDescArma"));
    DBMemoDescArma->setMaximumHeight(60);
    fArmas->addRow(QStringLiteral("Tipo de arma"), ComboBoxIndicadorTipoArma);
    fArmas->addRow(QStringLiteral("Número de série do cano"), DBEditSerieCano);
    fArmas->addRow(QStringLiteral("Descrição completa da arma"), DBMemoDescArma);
    fCtrl->addRow(gbArmas);
    connect(DBEditSerieCano, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_mostrandoLinha)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("ARMA_NUMERO_SERIE_CANO"), t);
    });
    connect(DBMemoDescArma, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrandoLinha)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("ARMA_DESCRICAO"),
                        DBMemoDescArma->toPlainText().left(255));
    });
    auto *fPlano = aba(tsPlanoContas, "tsPlanoContas", "Plano de Contas");
    dblPlanoContas = new QComboBox(tsPlanoContas);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    fPlano->addRow(QStringLiteral("Conta"), dblPlanoContas);
    connect(dblPlanoContas, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_mostrandoLinha && bTerminou_OnShow)
            DefineCampo(m_hospede.Linhas(), QStringLiteral("ID_CTAPLA"),
                        dblPlanoContas->currentData().toInt() > 0 ? QVariant(dblPlanoContas->currentData())
                                                                  : QVariant());
    });
    auto *fLocais = aba(tbLocais, "tbLocais", "Locais");
    gridLocais = new QTableWidget(0, 4, tbLocais);
    gridLocais->setObjectName(QStringLiteral("gridLocais"));
    gridLocais->setHorizontalHeaderLabels({QStringLiteral("Local"), QStringLiteral("Qtd. Local"),
                                           QStringLiteral("Qtd. Reservada"), QStringLiteral("Qtd. Saída")});
    gridLocais->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fLocais->addRow(gridLocais);
    connect(gridLocais, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 3 && !m_mostrandoLinha)
            frameLocaismemLocaisBeforePost(linha, LeNumero(gridLocais->item(linha, 3)->text()));
    });
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, false);
    PageControl1->setVisible(false);
    raiz->addWidget(PageControl1);

    auto *rodape = new QHBoxLayout;
    LabelTotal = new QLabel(QStringLiteral("Total NF - R$"), this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    rodape->addWidget(LabelTotal);
    rodape->addStretch();
    BitBtnGravar = new QPushButton(QStringLiteral("OK"), this);
    BitBtnGravar->setObjectName(QStringLiteral("BitBtnGravar"));
    rodape->addWidget(BitBtnGravar);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    rodape->addWidget(BitBtnCancelar);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    externo->addLayout(rodape);
    shared::DimensionaNaTela(
        this, QSize(qMax(736, corpo->sizeHint().width() + 40), qMax(520, corpo->sizeHint().height() + 70)));

    connect(EditProduto, &QLineEdit::returnPressed, this, [this] { EditProdutoKeyPress(Qt::Key_Return); });
    LigaEnter();
    connect(KvDBEditQuantidade, &QLineEdit::editingFinished, this, [this] { KvDBEditQuantidadeExit(); });
    connect(KvDBEditQuantidade, &QLineEdit::textEdited, this, [this] { KvDBEditQuantidadeChange(); });
    KvDBEditQuantidade->installEventFilter(this);
    connect(KvDBEditUnitario, &QLineEdit::editingFinished, this, [this] { KvDBEditUnitarioExit(); });
    connect(KvDBEditTotalItem, &QLineEdit::textEdited, this, [this] { KvDBEditTotalItemChange(); });
    connect(BitBtnGravar, &QPushButton::clicked, this, [this] { BitBtnGravarClick(); });
    connect(KvDBEditDesc, &QLineEdit::editingFinished, this, [this] { KvDBEditDescExit(); });
    connect(CheckListBoxSerial, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item)); });
}

QLineEdit *TFormCadItem::Liga(QWidget *pai, const char *nome, const char *campo, int casas, int tamanho)
{
    QLineEdit *e = NovoEdit(pai, QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    const QString coluna = QString::fromLatin1(campo);
    m_ligados.push_back({e, coluna, casas});
    connect(e, &QLineEdit::editingFinished, this, [this, e, coluna, casas] {
        if (m_mostrandoLinha)
            return;
        ClientDataSet &l = m_hospede.Linhas();
        if (l.state() == DataSetState::Browse)
            l.edit();
        if (casas == kTexto) {
            DefineCampo(l, coluna, e->text().trimmed());
        } else if (casas == kInteiro) {
            const QString digitos = shared::ApenasNumeros(e->text());
            DefineCampo(l, coluna, digitos.isEmpty() ? QVariant() : QVariant(digitos.toInt()));
            e->setText(digitos);
        } else if (ConfereValor(e, coluna)) {
            DefineCampo(l, coluna,
                        e->text().trimmed().isEmpty() ? QVariant()
                                                      : QVariant::fromValue(LeNumero(e->text())));
        }
    });
    return e;
}

QComboBox *TFormCadItem::LigaCombo(QWidget *pai, const char *nome, const char *campo,
                                   const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString());
    c->addItems(itens);
    const QString coluna = QString::fromLatin1(campo);
    m_combosLigados.emplace_back(c, coluna);
    c->installEventFilter(this); // Delete clears the column
    connect(c, &QComboBox::currentIndexChanged, this, [this, c, coluna] {
        if (!m_mostrandoLinha && bTerminou_OnShow)
            DefineCampo(m_hospede.Linhas(), coluna,
                        c->currentText().isEmpty() ? QVariant() : QVariant(c->currentText()));
    });
    return c;
}

bool TFormCadItem::ConfereValor(QLineEdit *edit, const QString &campo)
{
    const std::optional<TRecusaValor> recusa = RecusaValorCampo(campo, edit->text());
    if (!recusa)
        return true;
    shared::MostraMensagem(recusa->mensagem, recusa->tipo);
    DefineCampo(m_hospede.Linhas(), campo, QVariant::fromValue(Currency()));
    edit->setText(Mostra(Currency(), 2));
    if (edit->isEnabled())
        edit->setFocus();
    return false;
}

void TFormCadItem::MostraLigados()
{
    const ClientDataSet &l = m_hospede.Linhas();
    for (const TCampoLigado &c : m_ligados) {
        const auto *f = l.findField(c.campo);
        if (!f || f->isNull())
            c.edit->clear();
        else if (c.casas == kTexto || c.casas == kInteiro)
            c.edit->setText(f->asString().trimmed());
        else
            c.edit->setText(Mostra(f->asCurrency(), c.casas));
    }
    for (const auto &[combo, campo] : m_combosLigados) {
        const QString v = TextoCampo(l, campo).trimmed();
        int i = combo->findData(v);
        if (i < 0)
            i = combo->findText(v);
        combo->setCurrentIndex(i >= 0 ? i : (v.isEmpty() ? 0 : -1));
    }
}

void TFormCadItem::LigaEnter()
{
    const auto edit = [this](const char *nome) { return findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    const auto vai = [this](QLineEdit *origem, std::function<QWidget *()> destino) {
        if (origem)
            connect(origem, &QLineEdit::returnPressed, this, [destino = std::move(destino)] {
                if (QWidget *w = destino())
                    w->setFocus();
            });
    };
    const auto fixo = [](QWidget *w) { return [w] { return w; }; };
    // Enter on the tax edits: the next control in tab order, or the one the entry runs on to
    for (const char *nome :
         {"KvDBEditPOR_BC_ICMS", "KvDBEditPOR_ICMS",    "KvDBEditIPI",        "KvDBEditPIS",
          "KvDBEditCOFINS",      "dbedtPOR_BC_PIS",     "KvDBEditValor_ICMS", "dbedtVLR_BC_ICMS",
          "KvDBEdit17",          "dbedtNDRAW",          "dbedtNRE",           "dbedtPOR_PIS",
          "dbedtPOR_COFINS",     "dbedtPOR_BC_PIS_NFV", "dbedtVLR_PIS_NFV",   "dbedtVLR_COFINS_NFV",
          "KvDBEditPOR_FCP",     "dbedtCHNFE",          "dbedtQEXPORT",       "DBEditQTD_TRIBUTAVEL",
          "dbedtPOR_FCP"})
        vai(edit(nome), [this] {
            focusNextChild();
            return nullptr;
        });
    auto *ret = edit("KvDBEdtValorBC_ICMS_Ret");
    vai(KvDBEditVLR_BC_ICMS_ST, fixo(KvDBEditVLR_ICMS_ST));
    vai(KvDBEditVLR_ICMS_ST, fixo(KvDBEditALIQ_ST_DEST));
    vai(KvDBEditALIQ_ST_DEST, fixo(KvDBEditMVA));
    vai(KvDBEditMVA, [this, ret]() -> QWidget * {
        if (!pnlSTRetido->isHidden())
            return ret;
        return KvDBedtICMSSubstituto->isHidden() ? nullptr : KvDBedtICMSSubstituto;
    });
    vai(KvDBedtICMSSubstituto, [this]() -> QWidget * {
        auto *st = findChild<QPushButton *>(QStringLiteral("btnSTCompra"));
        return st && !st->isHidden() ? static_cast<QWidget *>(st) : BitBtnGravar;
    });
    vai(ret, fixo(edit("KvDBEdtValor_ICMS_Ret")));
    vai(edit("KvDBEdtValor_ICMS_Ret"), fixo(KvDBEditQuantidade));
    vai(KvDBEditVLR_BC_ICMS_Manual, fixo(KvDBEditVLR_ICMS_Manual));
    vai(KvDBEditVLR_ICMS_Manual, fixo(KvDBEditVLR_IPI_Manual));
    vai(KvDBEditVLR_IPI_Manual, fixo(KvDBEditVLR_BC_ICMS_Manual));
    vai(KvDBEditPorc_FCP_Manual, fixo(KvDBEditVLR_FCP_Manual));
    vai(KvDBEditVLR_FCP_Manual, fixo(BitBtnGravar));
    vai(KvDBEditBC_FCP, fixo(BitBtnGravar));
    vai(dbedtFCI, fixo(edit("dbedtPOR_BC_PIS_NFV")));
    vai(edit("dbedtPOR_BC_COFINS_NFV"), [this]() -> QWidget * {
        if (shared::CFOPDevolucaoRetorno(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP"))))
            return KvDBEditVLR_BC_ICMS_Manual;
        focusNextChild();
        return nullptr;
    });
    vai(edit("dbedtPOR_BC_COFINS"), fixo(BitBtnGravar));
    vai(dbedtVLR_ICM_DESO, [this]() -> QWidget * {
        return dblID_MOTIVO_DESO->isEnabled() && !dblID_MOTIVO_DESO->isHidden()
                   ? static_cast<QWidget *>(dblID_MOTIVO_DESO)
                   : BitBtnGravar;
    });
}

void TFormCadItem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadItem::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event->key());
    if (event->key() != Qt::Key_F5 && event->key() != Qt::Key_F6)
        QDialog::keyPressEvent(event);
}

void TFormCadItem::FormKeyDown(int key)
{
    if (key == Qt::Key_F5)
        IniciaConsultaPreco(
            shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), QStringLiteral("CONSULTA_PRECO")));
    else if (key == Qt::Key_F6 && !lblSimilares->isHidden())
        LabelSimilaresClick();
}

void TFormCadItem::LabelSimilaresClick()
{
    const int ident = cdsEstoque.isEmpty() ? 0 : InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR"));
    if (ident <= 0) {
        const QString dica = lblSimilares->text();
        shared::MostraMensagem(QStringLiteral("Informe o item para %1.")
                                   .arg(dica.left(dica.indexOf(QStringLiteral(" - F6"))).toLower()),
                               MessageKind::Information);
        return;
    }
    // the picker belongs to the product registration, opened by its class name
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFBuscaSimilares"), this));
    auto *busca = qobject_cast<QDialog *>(janela.get());
    if (!busca)
        return;
    busca->setProperty("iId_Identificador", ident);
    if ((ExecutaSimilares ? ExecutaSimilares(*busca) : busca->exec()) != QDialog::Accepted)
        return;
    DBGridProdutos->setVisible(false);
    EditProduto->setText(busca->property("DESCRICAO").toString());
    PageControl1->setVisible(false);
    PanelProduto->setEnabled(true);
    EditProduto->setEnabled(true);
    EditProduto->setBackgroundRole(QPalette::Base);
    EditProduto->setFocus();
}

void TFormCadItem::dsEstoqueDataChange()
{
    if (cdsEstoque.isEmpty() || m_hospede.Linhas().state() != DataSetState::Insert ||
        sAlteracao == QLatin1String("S")) {
        lblSimilares->setVisible(false);
        return;
    }
    try {
        platform::db::Query q(m_conexao);
        q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM V_ESTOQUE_SIMILARES WHERE ID_IDENTIFICADOR = :ID"));
        q.param(QStringLiteral("ID"))
            .setInteger(InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")));
        q.open();
        lblSimilares->setVisible(!q.eof());
    } catch (const std::exception &) {
        // the hint stays as it was
    }
}

void TFormCadItem::done(int result)
{
    // FormClose: a line not accepted is cancelled, a new line's composition discarded
    ClientDataSet &l = m_hospede.Linhas();
    m_dlgComposicao.reset();
    if (result != QDialog::Accepted) {
        if (m_composicao && sAlteracao != QLatin1String("S"))
            m_composicao->LimpaComposicao(InteiroCampo(l, QStringLiteral("NUM_ITEM")));
        if (l.state() == DataSetState::Insert || l.state() == DataSetState::Edit)
            l.cancel();
    }
    QDialog::done(result);
}

void TFormCadItem::FormShow()
{
    m_mostrado = true;
    bAtlzQtdItem_APartirLocais = sAlteracao == QLatin1String("S");
    ClientDataSet &l = m_hospede.Linhas();
    if (scfop_ultimo.isEmpty())
        scfop_ultimo = m_hospede.CFOPPrincipal();
    cQtd_Ant = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    CarregaCFOPs();
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT CST FROM TB_CST_SIS ORDER BY CST"));
    q.open();
    for (; !q.eof(); q.next())
        dblCST->addItem(q.field(0).asString());
    q.close();
    q.setSql(QStringLiteral("SELECT CSOSN FROM TB_CSOSN_SIS ORDER BY CSOSN"));
    q.open();
    for (; !q.eof(); q.next())
        dblCSOSN->addItem(q.field(0).asString());
    q.close();
    q.setSql(
        QStringLiteral("SELECT ID_MOTIVO_DESO, DESCRICAO FROM TB_MOTIVO_DESO_SIS ORDER BY ID_MOTIVO_DESO"));
    q.open();
    dblID_MOTIVO_DESO->addItem(QString(), 0);
    for (; !q.eof(); q.next())
        dblID_MOTIVO_DESO->addItem(q.field(0).asString() + QStringLiteral(" - ") + q.field(1).asString(),
                                   q.field(0).asInteger());
    if (Tag == kModoVenda) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsPedidoCompra), true);
        if (iFinComplemento == 2)
            chbxImpostoManual->setText(QStringLiteral("Informar ICMS, IPI ou FCP manualmente"));
        chbxIncluirFatura->setChecked(TextoCampo(l, QStringLiteral("INCLUIR_FATURA")) != QLatin1String("N"));
        const bool lembrar =
            shared::LeParametro(m_conexao, QStringLiteral("NFV_ICMS_IPI_MANUAL")) == QLatin1String("S");
        const bool manual = TextoCampo(l, QStringLiteral("IMP_MANUAL")) == QLatin1String("S");
        if (!shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))) && !manual) {
            chbxImpostoManual->setChecked(lembrar);
            pnlImpostosManual->setVisible(lembrar);
        } else {
            chbxImpostoManual->setChecked(lembrar || manual);
            pnlImpostosManual->setVisible(manual || lembrar);
        }
        pnlFCP->setVisible(pnlImpostosManual->isVisibleTo(tsPedidoCompra) && iFinComplemento == 2);
        cbPisCofinsManual->setChecked(TextoCampo(l, QStringLiteral("VALOR_PIS_COFINS_MANUAL")) ==
                                      QLatin1String("S"));
        pnlPisCofinsManual->setVisible(cbPisCofinsManual->isChecked());
        for (QLineEdit *e : {dbedtPOR_PIS, dbedtPOR_COFINS})
            e->setEnabled(!cbPisCofinsManual->isChecked());
        if (auto *s = m_hospede.Seriais())
            SincronizaCDSSERIAL(*s, CDSEST_SERIAL);
        if (auto *lv = m_hospede.LotesVenda())
            SincronizaCDSLOTEVENDA(*lv, cdsLoteVenda);
    } else {
        PageControl1->setTabVisible(PageControl1->indexOf(tsNFCompra), true);
        PageControl1->setTabVisible(PageControl1->indexOf(tsDI), true);
        pnlSTRetido->setVisible(true);
        PageControl1->setTabVisible(PageControl1->indexOf(tsPlanoContas),
                                    !shared::CFOPDevolucaoRetorno(m_hospede.CFOPPrincipal()));
        CarregaPlanoContas();
        q.close();
        q.setSql(QStringLiteral("SELECT CENQ, DESCRICAO FROM TB_CENQ_IPI_SIS ORDER BY CENQ"));
        q.open();
        dblCENQ->addItem(QString(), QString());
        for (; !q.eof(); q.next())
            dblCENQ->addItem(q.field(0).asString().trimmed() + QStringLiteral(" - ") +
                                 (q.field(1).isNull() ? QString() : q.field(1).asString()),
                             q.field(0).asString().trimmed());
        for (QWidget *w :
             {static_cast<QWidget *>(chbxIncluirFatura), static_cast<QWidget *>(chbxImpostoManual),
              pnlImpostosManual, static_cast<QWidget *>(cbPisCofinsManual), pnlPisCofinsManual})
            w->setVisible(false);
        if (auto *s = m_hospede.Seriais())
            SincronizaCDSSERIAL(*s, CDSEST_SERIAL);
        if (auto *lc = m_hospede.LotesCompra())
            SincronizaCDSLOTE(*lc, CDSLOTE);
        CarregaUnidades();
        btnUni_medidaIncluir->setVisible(bool(AbreCadastroUnidades));
        connect(cbUnidade, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_mostrandoLinha && bTerminou_OnShow)
                DefineCampo(m_hospede.Linhas(), QStringLiteral("UNI_MEDIDA"), cbUnidade->currentText());
            dblUni_medidaExit();
        });
        if (l.state() != DataSetState::Insert && !l.isEmpty()) {
            // a stored IPI amount opens as an amount
            if (MoedaCampo(l, QStringLiteral("POR_IPI")) > Currency()) {
                cbIPI->setCurrentIndex(0);
            } else {
                DefineCampo(l, QStringLiteral("POR_IPI"),
                            QVariant::fromValue(MoedaCampo(l, QStringLiteral("VLR_IPI"))));
                cbIPI->setCurrentIndex(1);
            }
        }
    }
    if (l.state() != DataSetState::Insert && !l.isEmpty()) {
        AbrePesquisa(m_conexao, cdsEstoque,
                     MontaPesquisaIdentificador(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"))));
        if (cdsEstoque.isEmpty()) {
            shared::MostraMensagem(QStringLiteral("Produto não encontrado! Verifique se o cadastro do mesmo "
                                                  "encontra-se Ativo no módulo Estoque!"),
                                   MessageKind::Information);
            reject();
            return;
        }
        EditProduto->setText(TextoCampo(cdsEstoque, QStringLiteral("DESC_COM_NIVEL")).trimmed());
        AplicaProduto(false);
        PanelProduto->setEnabled(false);
    }
    lblICMSSubstituto->setVisible(Tag == kModoVenda);
    KvDBedtICMSSubstituto->setVisible(Tag == kModoVenda);
    spdbtnAlterar->setVisible(bool(AbreCadastroProduto));
    spdbtnIncluir->setVisible(bool(AbreCadastroProduto));
    bTerminou_OnShow = true;
    MostraLigados();
    TravaPreFatura();
    // a freight entered on a purchase that has no lines yet starts as its own line
    if (Tag != kModoVenda && ValorItemFrete > Currency() && l.state() == DataSetState::Insert &&
        l.recordCount() <= 1) {
        modoPesquisa = TModoPesquisa::Contendo;
        EditProduto->setText(QStringLiteral("Frete"));
        EditProdutoKeyPress(Qt::Key_Return);
    }
}

void TFormCadItem::CarregaUnidades()
{
    // the units a purchase line may be converted by, with their factor
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT UNIDADE, CONVERSOR, OPERACAO FROM TB_UNI_MEDIDA"
                            " WHERE COALESCE(STATUS, 'A') = 'A' ORDER BY UNIDADE"));
    q.open();
    const QString atual = cbUnidade->currentText();
    cbUnidade->blockSignals(true);
    cbUnidade->clear();
    for (; !q.eof(); q.next())
        cbUnidade->addItem(
            q.field(0).asString().trimmed(),
            QVariantList{QVariant::fromValue(q.field(1).asCurrency()), q.field(2).asInteger()});
    if (!atual.isEmpty())
        cbUnidade->setCurrentIndex(cbUnidade->findText(atual));
    cbUnidade->blockSignals(false);
}

void TFormCadItem::btnUni_medidaIncluirClick()
{
    if (!AbreCadastroUnidades)
        return;
    const QString nova = AbreCadastroUnidades().trimmed();
    CarregaUnidades();
    const int i = nova.isEmpty() ? -1 : cbUnidade->findText(nova);
    if (i < 0)
        return;
    cbUnidade->setCurrentIndex(i);
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("UNI_MEDIDA"), nova);
}

bool TFormCadItem::PermiteCadastroProduto()
{
    if (!AbreCadastroProduto)
        return false;
    if (!PodeAbrirCadastroProduto(shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 3))) {
        shared::MostraMensagem(QString::fromUtf8(kMsgSemPermissao), MessageKind::Information);
        return false;
    }
    return true;
}

void TFormCadItem::spdbtnAlterarClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    const int idEstoque = InteiroCampo(l, QStringLiteral("ID_ESTOQUE"));
    if (idEstoque <= 0 || !PermiteCadastroProduto() || AbreCadastroProduto(idEstoque) <= 0)
        return;
    // the product as the registration left it
    AbrePesquisa(m_conexao, cdsEstoque,
                 MontaPesquisaIdentificador(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"))));
    if (cdsEstoque.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Produto não encontrado no cadastro de estoque.\rCertifique-se se o "
                           "produto está com status ativo."),
            MessageKind::Warning);
        return;
    }
    if (l.state() == DataSetState::Browse)
        l.edit();
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed());
    DefineCampo(l, QStringLiteral("DESCRICAO"), CampoProduto("DESCRICAO").trimmed().left(50));
    DefineCampo(l, QStringLiteral("NCM"), CampoProduto("COD_NCM"));
}

void TFormCadItem::Novo1Click()
{
    if (!PermiteCadastroProduto())
        return;
    const int idEstoque = AbreCadastroProduto(0);
    if (idEstoque <= 0)
        return;
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT DESCRICAO FROM TB_ESTOQUE WHERE ID_ESTOQUE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return;
    EditProduto->setText(q.field(0).asString().trimmed());
    q.close();
    EditProdutoKeyPress(Qt::Key_Return);
}

void TFormCadItem::TravaPreFatura()
{
    if (Tag != kModoVenda || !PreFaturaCadItem)
        return;
    // a pre-invoice line keeps its product, quantities, values, FCP, tabs and bill flag
    for (QWidget *w :
         {PanelProduto, static_cast<QWidget *>(KvDBEditQuantidade), static_cast<QWidget *>(cbUnidade),
          static_cast<QWidget *>(KvDBEditUnitario), static_cast<QWidget *>(KvDBEditDesc),
          static_cast<QWidget *>(KvDBEditTotalItem), static_cast<QWidget *>(dbedtPOR_FCP),
          static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(chbxIncluirFatura)})
        w->setEnabled(false);
}

void TFormCadItem::CarregaPlanoContas()
{
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT ID_CTAPLA, COD_CONTA, DESCRICAO FROM TB_PLANO_CONTAS"
                            " WHERE COALESCE(STATUS, 'A') = 'A' AND CHAR_LENGTH(COD_CONTA) >= 13"
                            " AND COD_CONTA NOT STARTING WITH '1.01.01'"
                            " AND COD_CONTA NOT STARTING WITH '3.01.01.01' ORDER BY COD_CONTA"));
    q.open();
    dblPlanoContas->blockSignals(true);
    dblPlanoContas->clear();
    dblPlanoContas->addItem(QString(), 0);
    for (; !q.eof(); q.next())
        dblPlanoContas->addItem(q.field(1).asString().trimmed() + QStringLiteral(" - ") +
                                    (q.field(2).isNull() ? QString() : q.field(2).asString().trimmed()),
                                q.field(0).asInteger());
    dblPlanoContas->blockSignals(false);
}

void TFormCadItem::ExibeICMSSubstituto()
{
    if (Tag != kModoVenda)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const bool mostra =
        MostraICMSSubstituto(TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")));
    lblICMSSubstituto->setVisible(mostra);
    KvDBedtICMSSubstituto->setVisible(mostra);
    if (!mostra) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("VLR_ICMS_SUBSTITUTO"), QVariant::fromValue(Currency()));
        KvDBedtICMSSubstituto->setText(Mostra(Currency(), shared::CasasDecimaisPreco));
    }
}

void TFormCadItem::ExibeAbaST()
{
    const ClientDataSet &l = m_hospede.Linhas();
    const int i = PageControl1->indexOf(tsST);
    PageControl1->setTabVisible(i, false);
    if (MostraAbaST(Tag != kModoVenda, MoedaCampo(l, QStringLiteral("MVA")),
                    shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))),
                    TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")))) {
        PageControl1->setTabVisible(i, true);
        PageControl1->setCurrentIndex(i);
    }
}

void TFormCadItem::BitBtnDeclaracaoImportacaoClick()
{
    if (Tag == kModoVenda)
        return;
    m_hospede.DeclaracaoImportacao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

void TFormCadItem::cbIPIChange()
{
    const bool valor = cbIPI->currentIndex() == 1;
    LabelPOR_IPI->setText(valor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    KvDBEditIPI->setText(Mostra(MoedaCampo(m_hospede.Linhas(), QStringLiteral("POR_IPI")),
                                valor ? shared::CasasDecimaisPreco : 2));
    m_mostrandoLinha = antes;
}

void TFormCadItem::dblCFOPEnter()
{
    if (Tag != kModoVenda)
        return;
    const QString cfop = TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP"));
    scfop_movimento.clear();
    scfop_anterior = cfop;
    if (CampoProduto("GRADE_SERIE") == QLatin1String("S") && CheckListBoxSerial->count() > 0)
        scfop_movimento = shared::TipoBaixaEstoqueCFOP(cfop, m_conexao);
}

void TFormCadItem::dblCFOPExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    const QString escolhido = dblCFOP->currentData().toString();
    if (!escolhido.isEmpty() && escolhido != TextoCampo(l, QStringLiteral("CFOP"))) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("CFOP"), escolhido);
    }
    AplicaRegrasCFOP();
}

void TFormCadItem::AplicaRegrasCFOP()
{
    ClientDataSet &l = m_hospede.Linhas();
    CheckListBoxSerial->setEnabled(false);
    if (Tag != kModoVenda)
        ExibeCamposImportacao();
    QString movimento = shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")), m_conexao);
    if (Tag == kModoVenda) {
        if (movimento != QLatin1String("S"))
            btnComposicao->setVisible(false);
        if (!scfop_movimento.isEmpty() && CampoProduto("GRADE_SERIE") == QLatin1String("S") &&
            CheckListBoxSerial->count() > 0) {
            if (movimento != scfop_movimento) {
                if (SeriaisMarcados() > 0) {
                    shared::MostraMensagem(
                        QStringLiteral("Não é possível alterar para CFOP com tipo de movimentação de estoque "
                                       "diferente do anterior.\rO CFOP será alterado para o anterior."),
                        MessageKind::Warning);
                    DefineCampo(l, QStringLiteral("CFOP"), scfop_anterior);
                    const int i = dblCFOP->findData(scfop_anterior);
                    if (i >= 0)
                        dblCFOP->setCurrentIndex(i);
                    dblCFOP->setFocus();
                    movimento = scfop_movimento;
                } else {
                    CarregaListaSeriais();
                }
            }
            KvDBEditQuantidade->setEnabled(movimento == QLatin1String("N"));
        }
    } else if (movimento == QLatin1String("N")) {
        KvDBEditQuantidade->setEnabled(true);
    }
    CalculaTotal();
    CheckListBoxSerial->setEnabled(true);
    // a stock-moving line on an invoice whose main CFOP moves no stock cannot be posted
    const QString principal = Tag == kModoVenda
                                  ? shared::TipoBaixaEstoqueCFOP(m_hospede.CFOPPrincipal(), m_conexao)
                                  : QStringLiteral("S");
    const bool ok = movimento != QLatin1String("S") || principal != QLatin1String("N");
    BitBtnGravar->setEnabled(ok);
    if (!ok)
        KvDBEditQuantidade->setFocus();
}

void TFormCadItem::dblUni_medidaExit()
{
    if (Tag == kModoVenda)
        return;
    const ClientDataSet &l = m_hospede.Linhas();
    const int i = cbUnidade->findText(TextoCampo(l, QStringLiteral("UNI_MEDIDA")).trimmed());
    if (i < 0)
        return;
    const QVariantList fator = cbUnidade->itemData(i).toList();
    if (fator.size() < 2)
        return;
    LabelQuantidade->setText(RotuloQuantidadeEntrada(MoedaCampo(l, QStringLiteral("QTD_ITEM")),
                                                     fator[1].toInt(), fator[0].value<Currency>()));
}

void TFormCadItem::ExibeCamposImportacao()
{
    const bool importacao = TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP")).startsWith(u'3');
    PageControl1->setTabVisible(PageControl1->indexOf(tsDI), importacao);
    dbchbVLR_BC_ICMS_DG->setVisible(importacao);
    if (importacao) {
        m_mostrandoLinha = true;
        dbchbVLR_BC_ICMS_DG->setChecked(TextoCampo(m_hospede.Linhas(), QStringLiteral("VLR_BC_ICMS_DG")) !=
                                        QLatin1String("S"));
        m_mostrandoLinha = false;
    }
    const bool digitado = importacao && !dbchbVLR_BC_ICMS_DG->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(dbedtVLR_BC_ICMS), static_cast<QWidget *>(lblVLR_BC_ICMS),
                       static_cast<QWidget *>(KvDBEditValor_ICMS), static_cast<QWidget *>(lblVlrICMS)})
        w->setVisible(digitado);
    dbedtVLR_BC_ICMS->setEnabled(digitado);
    KvDBEditValor_ICMS->setEnabled(digitado);
}

void TFormCadItem::dbchbVLR_BC_ICMS_DGClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (!TextoCampo(l, QStringLiteral("CFOP")).startsWith(u'3'))
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    // checked: the base is calculated; unchecked: typed by hand
    DefineCampo(l, QStringLiteral("VLR_BC_ICMS_DG"),
                dbchbVLR_BC_ICMS_DG->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    ExibeCamposImportacao();
}

void TFormCadItem::CalculaFCPST()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (KvDBEditPOR_FCP->text().trimmed().isEmpty() || KvDBEditBC_FCP->text().trimmed().isEmpty())
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    const Currency v = ValorFCPST(MoedaCampo(l, QStringLiteral("POR_FCP_ST")),
                                  MoedaCampo(l, QStringLiteral("VLR_BC_FCP_ST")));
    DefineCampo(l, QStringLiteral("VLR_FCP_ST"), QVariant::fromValue(v));
    DBTextValorST->setText(Mostra(v, 2));
}

void TFormCadItem::CarregaListaSeriais()
{
    ClientDataSet &l = m_hospede.Linhas();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    const bool movimenta =
        shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")), m_conexao) == QLatin1String("S");
    CheckListBoxSerial->blockSignals(true);
    CheckListBoxSerial->clear();
    for (const TSerialProduto &s : LeSeriaisProduto(m_conexao, ident, movimenta)) {
        if (m_composicao && std::any_of(m_composicao->cdsSeriais.begin(), m_composicao->cdsSeriais.end(),
                                        [&](const TSerialComp &c) { return c.idSerial == s.idSerial; }))
            continue;
        bool desteItem = false, deOutro = false;
        for (int row = 0; row < CDSEST_SERIAL.recordCount(); ++row) {
            if (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString() != s.numSerial ||
                ValorLinha(CDSEST_SERIAL, row, QStringLiteral("ID_IDENTIFICADOR")).toInt() != ident)
                continue;
            (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() == numItem ? desteItem
                                                                                           : deOutro) = true;
        }
        if (deOutro && !desteItem)
            continue;
        auto *item = new QListWidgetItem(s.numSerial, CheckListBoxSerial);
        item->setData(Qt::UserRole, s.idSerial);
        item->setCheckState(desteItem ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxSerial->blockSignals(false);
}

void TFormCadItem::CheckListBoxSerialClickCheck(int linha)
{
    auto *item = CheckListBoxSerial->item(linha < 0 ? 0 : linha);
    if (!item)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    if (item->checkState() == Qt::Checked) {
        if (Tag == kModoVenda) {
            CDSEST_SERIAL.append();
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), item->data(Qt::UserRole).toInt());
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                        InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), numItem);
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), item->text());
            CDSEST_SERIAL.post();
        }
    } else if (CDSEST_SERIAL.locate(QStringLiteral("NUM_SERIAL"), item->text())) {
        const bool digitado = InteiroCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL")) == 0;
        CDSEST_SERIAL.deleteRecord();
        // a serial typed in this editor leaves the list with its row
        if (Tag != kModoVenda && digitado)
            delete CheckListBoxSerial->takeItem(CheckListBoxSerial->row(item));
    }
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (l.state() == DataSetState::Browse)
        l.edit();
    KvDBEditQuantidade->setText(QString::number(marcados));
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(marcados)));
    KvDBEditQuantidadeExit();
}

void TFormCadItem::AtribuirPrecoAtacado_Venda()
{
    // the group: the invoice's live lines whose grouping column equals the edited line's
    ClientDataSet &l = m_hospede.Linhas();
    const QString campo = m_hospede.CampoAtacadoItens();
    const QVariant grupoValor = l.findField(campo) ? l.fieldByName(campo).value() : QVariant();
    DefineCampo(l, QStringLiteral("INCLUIR_FATURA"), QStringLiteral("S"));
    const int atual = l.recNo() - 1;
    std::vector<TLinhaAtacado> grupo;
    std::vector<int> linhas;
    for (int row = 0; row < l.recordCount(); ++row) {
        if (ValorLinha(l, row, campo).toInt() != grupoValor.toInt())
            continue;
        TLinhaAtacado a;
        a.qtdItem = ComoMoeda(ValorLinha(l, row, QStringLiteral("QTD_ITEM")));
        a.vlrUnit = ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_UNIT")));
        a.vlrDesc = ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_DESC")));
        a.idTabPreco = ValorLinha(l, row, QStringLiteral("ID_TAB_PRECO")).toInt();
        const QVariant qa = ValorLinha(l, row, QStringLiteral("QTD_ATACADO_ITEM"));
        if (qa.isValid() && !qa.isNull())
            a.qtdAtacadoItem = ComoMoeda(qa);
        const QVariant tp = ValorLinha(l, row, QStringLiteral("TP_PRC_ATACADO"));
        if (tp.isValid() && !tp.isNull())
            a.tpPrcAtacado = tp.toInt();
        grupo.push_back(a);
        linhas.push_back(row);
    }
    TProdutoAtacado p;
    p.tpPrcAtacado = InteiroCampo(cdsEstoque, QStringLiteral("TP_PRC_ATACADO"));
    p.prcVarejo = MoedaProduto("PRC_VAREJO");
    p.prcPromocional = MoedaProduto("PRC_PROMOCIONAL");
    p.prcAtacado = MoedaProduto("PRC_ATACADO");
    bAtacado = items::AtribuirPrecoAtacado_Venda(grupo, p, MoedaProduto("PRC_ATACADO"),
                                                 MoedaProduto("QTD_ATACADO"), cQtd_Ant);
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        const TLinhaAtacado &a = grupo[i];
        if (linhas[i] == atual) {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(a.vlrUnit));
            DefineCampo(l, QStringLiteral("QTD_ATACADO_ITEM"),
                        a.qtdAtacadoItem ? QVariant::fromValue(*a.qtdAtacadoItem) : QVariant());
            DefineCampo(l, QStringLiteral("TP_PRC_ATACADO"),
                        a.tpPrcAtacado ? QVariant(*a.tpPrcAtacado) : QVariant());
        } else {
            m_atacadoPendente.push_back({ValorLinha(l, linhas[i], QStringLiteral("NUM_ITEM")).toInt(), a});
        }
    }
}

void TFormCadItem::AplicaAtacadoOutrasLinhas()
{
    // the group's other lines take their wholesale price once the edited line is in the invoice
    ClientDataSet &l = m_hospede.Linhas();
    const int volta = l.recNo();
    for (const TAtacadoPendente &p : m_atacadoPendente) {
        if (!l.locate(QStringLiteral("NUM_ITEM"), p.numItem))
            continue;
        l.edit();
        DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(p.linha.vlrUnit));
        DefineCampo(l, QStringLiteral("QTD_ATACADO_ITEM"),
                    p.linha.qtdAtacadoItem ? QVariant::fromValue(*p.linha.qtdAtacadoItem) : QVariant());
        DefineCampo(l, QStringLiteral("TP_PRC_ATACADO"),
                    p.linha.tpPrcAtacado ? QVariant(*p.linha.tpPrcAtacado) : QVariant());
        TCalculoTotal c;
        c.modo = Tag;
        c.precoReferencia = PrecoRef();
        CalculaTotalItem(l, c);
        l.post();
    }
    m_atacadoPendente.clear();
    if (volta > 0)
        l.setRecNo(volta);
}

void TFormCadItem::CarregaCFOPs()
{
    dblCFOP->clear();
    const QString principal = scfop_ultimo;
    if (principal.isEmpty())
        return;
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT CFOP, DESCRICAO, CASE WHEN EST_BX = 'A' THEN EST_BX_AMBOS ELSE EST_BX END"
                            " FROM TB_CFOP_SIS WHERE SUBSTRING(CFOP FROM 1 FOR 1) = :D ORDER BY CFOP"));
    q.param(QStringLiteral("D")).setString(principal.left(1));
    q.open();
    const bool naoMovimenta = Tag == kModoVenda && m_hospede.A1NaoMovimenta();
    for (; !q.eof(); q.next()) {
        if (naoMovimenta && q.field(2).asString() != QLatin1String("N"))
            continue;
        dblCFOP->addItem(q.field(0).asString().trimmed() + QStringLiteral(" - ") +
                             q.field(1).asString().trimmed(),
                         q.field(0).asString().trimmed());
    }
    const QString atual = TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP"));
    const int i = dblCFOP->findData(atual.isEmpty() ? principal : atual);
    dblCFOP->setCurrentIndex(i >= 0 ? i : 0);
}

QString TFormCadItem::CampoProduto(const char *nome) const
{
    return TextoCampo(cdsEstoque, QString::fromLatin1(nome));
}

Currency TFormCadItem::MoedaProduto(const char *nome) const
{
    return MoedaCampo(cdsEstoque, QString::fromLatin1(nome));
}

Currency TFormCadItem::PrecoRef() const
{
    TPrecosProduto p;
    const auto *promo = cdsEstoque.findField(QStringLiteral("PRC_PROMOCIONAL"));
    if (promo && !promo->isNull())
        p.prcPromocional = promo->asCurrency();
    const auto *atac = cdsEstoque.findField(QStringLiteral("PRC_ATACADO"));
    if (atac && !atac->isNull())
        p.prcAtacado = atac->asCurrency();
    p.prcVarejo = MoedaProduto("PRC_VAREJO");
    p.prcCusto = MoedaProduto("PRC_CUSTO");
    const bool transferencia =
        shared::CFOPSaidaTransferencia(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP")));
    return PrecoReferencia(p, Tag, transferencia, wcliente_id_tipo,
                           bkit && m_kit ? std::optional<Currency>(m_kit->vlrItem) : std::nullopt);
}

void TFormCadItem::EditProdutoKeyPress(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    if (key == u'\'' || key == u'"') {
        shared::MostraMensagem(QString::fromUtf8(kMsgAspas), MessageKind::Information);
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != 0)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    if (ContemAspas(EditProduto->text())) {
        shared::MostraMensagem(QString::fromUtf8(kMsgAspas), MessageKind::Information);
        return;
    }
    if (key != 0) {
        cvlrUnitBalanca = Currency();
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(1)));
    }
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty()) {
        reject();
        return;
    }
    if (key != 0) {
        const TResultadoPesquisa r = PesquisaProduto(m_conexao, cdsEstoque, texto, modoPesquisa);
        bkit = r.bkit;
        m_kit = r.kit;
        LabelEmbalagem->setVisible(bkit);
        DBGridProdutos->setVisible(true);
        dsEstoqueDataChange();
        // weighed-item scale label
        if (cdsEstoque.isEmpty()) {
            const bool preco = shared::LeParametro(m_conexao, QStringLiteral("TIPO_ETIQUETA_BALANCA")) ==
                               QLatin1String("PRC");
            if (const auto e = LeEtiquetaBalanca(texto, preco)) {
                EditProduto->setText(QString::number(e->idIdentificador));
                AbrePesquisa(m_conexao, cdsEstoque, MontaPesquisaIdentificador(e->idIdentificador, true));
                if (!cdsEstoque.isEmpty()) {
                    if (!preco) {
                        DefineCampo(l, QStringLiteral("QTD_ITEM"),
                                    QVariant::fromValue(
                                        QuantidadeEtiquetaPeso(e->valor, CampoProduto("UNI_MEDIDA"))));
                    } else if (!PrecoRef().isZero()) {
                        cvlrUnitBalanca = PrecoRef();
                        DefineCampo(l, QStringLiteral("QTD_ITEM"),
                                    QVariant::fromValue(e->valor / cvlrUnitBalanca));
                    }
                }
            }
        }
    }
    if ((cdsEstoque.recordCount() == 1 || key == 0) &&
        LinhaEscolhida(LinhaAtual(cdsEstoque), EditProduto->text())) {
        AplicaProduto(l.state() == DataSetState::Insert);
        DBGridProdutos->setVisible(false);
        PageControl1->setVisible(true);
        KvDBEditQuantidade->setFocus();
    }
}

void TFormCadItem::EscolheProdutoDaLista()
{
    if (!cdsEstoque.active() || cdsEstoque.isEmpty())
        return;
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed());
    EditProdutoKeyPress(0);
}

void TFormCadItem::AplicaProduto(bool novaLinha)
{
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    const bool venda = Tag == kModoVenda;
    EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed().toUpper());
    DefineCampo(l, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(l, QStringLiteral("ID_ESTOQUE"), InteiroCampo(cdsEstoque, QStringLiteral("ID_ESTOQUE")));
    if (venda)
        DefineCampo(l, QStringLiteral("REFERENCIA"), CampoProduto("REFERENCIA"));
    DefineCampo(l, QStringLiteral("DESCRICAO"), CampoProduto("DESC_COM_NIVEL").trimmed().left(50));
    DefineCampo(l, QStringLiteral("NCM"), CampoProduto("COD_NCM"));
    // the form posts the line's stock places only when the line says its product keeps them
    DefineCampo(l, QStringLiteral("CONTROLA_LOCAIS"), CampoProduto("CONTROLA_LOCAIS"));
    if (novaLinha) {
        DefineCampo(l, QStringLiteral("CST_PIS"), CampoProduto("CST_PIS"));
        DefineCampo(l, QStringLiteral("CST_COFINS"), CampoProduto("CST_COFINS"));
        const QString cfopLinha = dblCFOP->currentData().toString();
        const bool transferencia = shared::CFOPSaidaTransferencia(cfopLinha);
        if (venda) {
            DefineCampo(l, QStringLiteral("ID_MOTIVO_DESO"),
                        InteiroCampo(cdsEstoque, QStringLiteral("ID_MOTIVO_DESO")));
            if (AtribuirInfComplementar && TextoCampo(l, QStringLiteral("OBSERVACAO")).isEmpty())
                DefineCampo(l, QStringLiteral("OBSERVACAO"),
                            CampoProduto("INFCOMPLEMENTAR").left(kTamanhoObservacao));
            Currency preco = transferencia ? MoedaProduto("PRC_CUSTO").rounded(shared::CasasDecimaisPreco)
                             : cvlrUnitBalanca > Currency() ? cvlrUnitBalanca
                                                            : PrecoRef();
            // the customer's agreement, asked once per entry of the product panel
            if (m_hospede.Tabela_Preco() <= 0) {
                const auto convenio = ConvenioDoCliente(
                    m_conexao, InteiroCampo(m_hospede.Cabecalho(), QStringLiteral("ID_CLIENTE")));
                if (convenio && convenio->desconto > Currency() && !bdesconto_perguntou) {
                    bdesconto_perguntou = true;
                    if (shared::CaixaMensagem(
                            PerguntaDescontoConvenio(convenio->desconto), TituloConvenio(convenio->descricao),
                            platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
                        preco = UnitarioComConvenio(preco, convenio->desconto);
                }
            }
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(preco));
            DefineCampo(l, QStringLiteral("FCI"), CampoProduto("FCI"));
            if (!transferencia) {
                const QString cfopNF = CampoProduto("CFOP_NF").trimmed();
                const QString candidato = dblCFOP->currentText().left(1) + cfopNF.mid(1);
                const int i = dblCFOP->findData(candidato);
                if (cfopNF.size() == 4 && i >= 0)
                    dblCFOP->setCurrentIndex(i);
            }
            DefineCampo(l, QStringLiteral("CFOP"), dblCFOP->currentData().toString());
        } else if (ValorItemFrete > Currency()) {
            // the freight line: its value on the invoice's last CFOP
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(ValorItemFrete));
            DefineCampo(l, QStringLiteral("CFOP"), scfop_ultimo);
            const int i = dblCFOP->findData(scfop_ultimo);
            if (i >= 0)
                dblCFOP->setCurrentIndex(i);
        } else {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
            DefineCampo(l, QStringLiteral("CFOP"), dblCFOP->currentData().toString());
        }
        DefineCampo(l, QStringLiteral("VLR_DESC"), QVariant::fromValue(Currency()));
        if (MoedaCampo(l, QStringLiteral("QTD_ITEM")).isZero())
            DefineCampo(l, QStringLiteral("QTD_ITEM"),
                        QVariant::fromValue(bDevSemVinculo ? Currency() : Currency(1)));
        const QString uf = scliente_uf.trimmed().toUpper();
        Currency mva = MoedaProduto("MVA");
        if (kUFs.contains(uf)) {
            platform::db::Query m(m_conexao);
            m.setSql(QStringLiteral("SELECT UF_%1 FROM TB_EST_MVA_UF WHERE ID_IDENTIFICADOR = :ID").arg(uf));
            m.param(QStringLiteral("ID"))
                .setInteger(InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")));
            m.open();
            if (!m.eof() && !m.field(0).isNull())
                mva = m.field(0).asCurrency();
        }
        DefineCampo(l, QStringLiteral("MVA"), QVariant::fromValue(mva));
        const QString ufST = venda ? (m_hospede.VendaInterna() ? semitente_uf : scliente_uf) : QString();
        if (venda) {
            DefineCampo(l, QStringLiteral("VLR_CUSTO"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
            // a service has no ICMS CST/CSOSN to choose
            const bool servico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) == 9;
            dblCST->setEnabled(!servico);
            dblCSOSN->setEnabled(!servico);
            platform::db::Query s(m_conexao);
            s.setSql(QStringLiteral("SELECT TAXA FROM TB_TAXAST_SIS WHERE SIGLA = :UF"));
            s.param(QStringLiteral("UF")).setString(ufST);
            s.open();
            if (!s.eof()) {
                const Currency aliq = MoedaProduto("ALIQINTERNA");
                DefineCampo(l, QStringLiteral("ALIQ_ST_DEST"),
                            QVariant::fromValue(aliq > Currency() ? aliq : s.field(0).asCurrency()));
                if (InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9)
                    DefineCampo(l, QStringLiteral("POR_ICMS"), QVariant::fromValue(s.field(0).asCurrency()));
            }
            DefineCampo(l, QStringLiteral("ISS"), QVariant::fromValue(MoedaProduto("ISS_ALIQ")));
        } else {
            // the product's IPI as an amount when it has one, else as a rate
            const Currency vlrIpi = MoedaProduto("VLR_IPI");
            DefineCampo(l, QStringLiteral("POR_IPI"),
                        QVariant::fromValue(vlrIpi > Currency() ? vlrIpi : MoedaProduto("IPI")));
            cbIPI->setCurrentIndex(vlrIpi > Currency() ? 1 : 0);
            cbIPIChange();
            if (CampoProduto("GRADE_SERIE") != QLatin1String("S"))
                DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(1)));
        }
        // the ICMS base of the product's rate class, and its CST for the state
        const TTaxaEstadoLinha taxa = LeTaxaUF(m_conexao, CampoProduto("ID_CTI"), semitente_uf, uf, ufST);
        const auto *bc = l.findField(QStringLiteral("POR_BC_ICMS"));
        if (taxa.encontrada && bc && bc->isNull())
            DefineCampo(l, QStringLiteral("POR_BC_ICMS"), taxa.baseCalculada);
        DefineCampo(l, QStringLiteral("CST_IPI"), CampoProduto("CST_IPI"));
        QString cst = usaInfoNaoContribuinte ? CampoProduto("CST_CFE") : CampoProduto("CST");
        if (!venda && cst.trimmed().isEmpty())
            cst = QStringLiteral("000");
        if (venda && !taxa.cst.isEmpty())
            cst = taxa.cst;
        DefineCampo(l, QStringLiteral("CST"), cst);
        DefineCampo(l, QStringLiteral("CSOSN"),
                    usaInfoNaoContribuinte ? CampoProduto("CSOSN_CFE") : CampoProduto("CSOSN"));
        DefineCampo(l, QStringLiteral("UNI_MEDIDA"),
                    !venda && !cbUnidade->currentText().isEmpty() ? QStringLiteral("UN")
                                                                  : CampoProduto("UNI_MEDIDA"));
        DefineCampo(l, QStringLiteral("CENQ"), CampoProduto("CENQ"));
        DefineCampo(l, QStringLiteral("POR_PIS"), QVariant::fromValue(MoedaProduto("PIS")));
        DefineCampo(l, QStringLiteral("POR_COFINS"), QVariant::fromValue(MoedaProduto("COFINS")));
        DefineCampo(l, QStringLiteral("PRC_CUSTO"), QVariant::fromValue(MoedaProduto("PRC_CUSTO")));
        if (venda) {
            DefineCampo(l, QStringLiteral("VLR_MEDIO"), QVariant::fromValue(MoedaProduto("PRC_MEDIO")));
            DefineCampo(l, QStringLiteral("ID_CTI"),
                        usaInfoNaoContribuinte &&
                                shared::LeParametro(m_conexao, QStringLiteral("TAXA_CFE_NFVENDA")) ==
                                    QLatin1String("1")
                            ? CampoProduto("ID_CTI_CFE")
                            : CampoProduto("ID_CTI"));
            AtribuiFCPUFDestino(m_conexao, l, ContextoTributacao(), {});
        } else if (InteiroCampo(cdsEstoque, QStringLiteral("ID_CTAPLA")) > 0) {
            DefineCampo(l, QStringLiteral("ID_CTAPLA"),
                        InteiroCampo(cdsEstoque, QStringLiteral("ID_CTAPLA")));
        }
        if (bkit && m_kit) {
            DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(m_kit->qtdItem));
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(m_kit->vlrItem));
        }
        CalculaTotal();
        AplicaTabelaPrecoItem(false);
        cQtd_Ant = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    }
    MostraAbas();
    AplicaRegrasCFOP();
    MostraLinha();
    if (venda && MoedaProduto("QTD_ATACADO") > Currency() && !bClienteAtacado)
        lblAtacadoQtd->setText(TFunc_PrcAtacado::Info_PrcAtacado(
            InteiroCampo(cdsEstoque, QStringLiteral("TP_PRC_ATACADO")), MoedaProduto("QTD_ATACADO"),
            MoedaProduto("PRC_ATACADO"), CampoProduto("UNI_MEDIDA")));
    else
        lblAtacadoQtd->clear();
    if (venda && m_composicao) {
        const bool composto =
            m_composicao->VerificaComposicao(InteiroCampo(cdsEstoque, QStringLiteral("ID_IDENTIFICADOR")),
                                             InteiroCampo(l, QStringLiteral("NUM_ITEM")));
        btnComposicao->setVisible(composto &&
                                  shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")),
                                                               m_conexao) == QLatin1String("S"));
        btnComposicao->setProperty("composto", composto);
        BloqueiaQtdComposicaoConfirmada(false);
    }
}

TContextoTributacao TFormCadItem::ContextoTributacao() const
{
    TContextoTributacao ctx;
    ctx.ufEmitente = semitente_uf;
    ctx.ufCliente = scliente_uf.trimmed().toUpper();
    const DataSetState cab = m_hospede.Cabecalho().state();
    ctx.cabecalhoEmEdicao = cab == DataSetState::Edit || cab == DataSetState::Insert;
    ctx.cfopMostrado = dblCFOP->currentData().toString();
    ctx.transferenciaSaida = shared::CFOPSaidaTransferencia(ctx.cfopMostrado);
    for (int i = 0; i < dblCFOP->count(); ++i)
        ctx.cfopsPermitidos << dblCFOP->itemData(i).toString();
    ctx.naoContribuinte = usaInfoNaoContribuinte;
    ctx.produtoNaoEhServico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9;
    ctx.casasDecPreco = shared::CasasDecimaisPreco;
    return ctx;
}

void TFormCadItem::btnIndicadorTribClick()
{
    if (!EscolheIndicadorTributacao)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const std::optional<QVariantMap> escolhido =
        EscolheIndicadorTributacao(InteiroCampo(l, QStringLiteral("ID_TRIBUTACAO")));
    if (!escolhido || InteiroCampo(l, QStringLiteral("ID_TRIBUTACAO")) > 0)
        return;
    AplicaIndicadorTributacao(m_conexao, l, *escolhido, ContextoTributacao());
    const int i = dblCFOP->findData(TextoCampo(l, QStringLiteral("CFOP")));
    if (i >= 0)
        dblCFOP->setCurrentIndex(i);
    MostraAbas();
    MostraLinha();
    KvDBEditQuantidade->setFocus();
}

void TFormCadItem::btnSTCompraClick()
{
    if (Tag != kModoVenda)
        return;
    const TResultadoSTCompra r =
        AplicaSTUltimaCompra(m_conexao, m_hospede.Linhas(), dblCST->currentText(), dblCSOSN->currentText());
    MostraLinha();
    if (r == TResultadoSTCompra::SemNotaEntrada)
        KvDBEditVLR_BC_ICMS_ST->setFocus();
}

bool TFormCadItem::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == EditProduto && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && !spdbtnIncluir->isHidden()) {
        Novo1Click();
        return true;
    }
    if (obj == lblSimilares && event->type() == QEvent::MouseButtonRelease) {
        LabelSimilaresClick();
        return true;
    }
    if (obj == dbredtItemObserv && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4) {
            dbredtItemObservKeyDown(k->key());
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() & Qt::ControlModifier) {
            KvDBEditQuantidade->setFocus();
            return true;
        }
    }
    // the agreement's discount is asked again after the product panel is entered anew
    if (obj == EditProduto && event->type() == QEvent::FocusIn)
        bdesconto_perguntou = false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (const auto &[combo, campo] : m_combosLigados)
            if (obj == combo && combo->itemText(0).isEmpty()) {
                combo->setCurrentIndex(0);
                return true;
            }
    if (obj == dblCFOP && event->type() == QEvent::FocusIn)
        dblCFOPEnter();
    if (obj == KvDBEditQuantidade && event->type() == QEvent::FocusIn)
        BloqueiaQtdComposicaoConfirmada(true);
    if (event->type() == QEvent::FocusOut) {
        // the vehicle fields cannot be left with a wrong value
        bool ok = true;
        if (obj == KvDBEdit1)
            ok = KvDBEdit1Exit();
        else if (obj == KvDBEdit4 || obj == KvDBEdit5)
            ok = KvDBEditAnoExit(static_cast<QLineEdit *>(obj));
        if (!ok)
            return true;
    }
    return QDialog::eventFilter(obj, event);
}

bool TFormCadItem::KvDBEditDescExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    const Currency unit = MoedaCampo(l, QStringLiteral("VLR_UNIT"));
    const std::optional<Currency> desconto = DescontoDigitado(KvDBEditDesc->text(), qtd, unit);
    if (!desconto) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditDesc->setFocus();
        return false;
    }
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("VLR_DESC"), QVariant::fromValue(*desconto));
    KvDBEditDesc->setText(Mostra(*desconto, 2));
    if (DescontoExcedeTotal(*desconto, qtd, unit)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgDescontoMaior), MessageKind::Information);
        KvDBEditDesc->setFocus();
        return false;
    }
    CalculaTotal();
    MostraLinha();
    return true;
}

void TFormCadItem::dbredtItemObservKeyDown(int key)
{
    const QString atual = dbredtItemObserv->toPlainText();
    if (key == Qt::Key_F2 || key == Qt::Key_F3) {
        const QString extra = CampoProduto(key == Qt::Key_F2 ? "DESC_CMPL" : "OBSERVACAO");
        if (key == Qt::Key_F3 && extra.size() > kTamanhoObservacao)
            shared::MostraMensagem(QString::fromUtf8(kMsgObservacaoLonga), MessageKind::Information);
        dbredtItemObserv->setPlainText(AnexaAteLimite(atual, extra));
        dbredtItemObserv->moveCursor(QTextCursor::End);
    } else if (key == Qt::Key_F4) {
        const QString obs = CampoProduto("OBSERVACAO");
        if (shared::CaixaMensagem(QStringLiteral("Deseja copiar o texto a seguir para o campo \"Informações "
                                                 "Complementares\" da Nota Fiscal?: \r\r") +
                                      obs,
                                  QStringLiteral("Confirme"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
            return;
        ClientDataSet &cab = m_hospede.Cabecalho();
        if (cab.state() == DataSetState::Browse)
            cab.edit();
        DefineCampo(cab, QStringLiteral("INF_COMP_EDIT"),
                    TextoCampo(cab, QStringLiteral("INF_COMP_EDIT")) + obs);
    }
}

bool TFormCadItem::KvDBEdit1Exit()
{
    const QString erro = ValidaChassi(KvDBEdit1->text());
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        KvDBEdit1->setFocus();
        return false;
    }
    DefineCampo(m_hospede.Linhas(), QStringLiteral("CHASSI"), KvDBEdit1->text());
    return true;
}

bool TFormCadItem::KvDBEditAnoExit(QLineEdit *edit)
{
    const QString erro = ValidaAno(edit->text());
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Information);
        edit->setFocus();
        return false;
    }
    DefineCampo(m_hospede.Linhas(),
                edit == KvDBEdit4 ? QStringLiteral("ANO_MODELO") : QStringLiteral("ANO_FABRICACAO"),
                edit->text());
    return true;
}

void TFormCadItem::MostraAbas()
{
    const bool venda = Tag == kModoVenda;
    PageControl1->setVisible(true);
    const bool serial = CampoProduto("GRADE_SERIE") == QLatin1String("S");
    PageControl1->setTabVisible(PageControl1->indexOf(tsSeriais), serial);
    BitBtnSerial_Novo->setVisible(serial && !venda);
    if (serial) {
        PageControl1->setCurrentWidget(tsSeriais);
        if (venda) {
            CarregaListaSeriais();
        } else {
            // a purchase line lists the serials it enters
            const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
            CheckListBoxSerial->blockSignals(true);
            CheckListBoxSerial->clear();
            for (int row = 0; row < CDSEST_SERIAL.recordCount(); ++row) {
                const QString numero =
                    ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString();
                if (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() != numItem ||
                    !CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty())
                    continue;
                auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
                item->setData(Qt::UserRole,
                              ValorLinha(CDSEST_SERIAL, row, QStringLiteral("ID_SERIAL")).toInt());
                item->setCheckState(Qt::Checked);
            }
            CheckListBoxSerial->blockSignals(false);
        }
        KvDBEditQuantidade->setEnabled(false);
    }
    const QString ctrl = CampoProduto("CONTROLEESP");
    PageControl1->setTabVisible(PageControl1->indexOf(tbControles),
                                venda && (ctrl == QLatin1String("1") || ctrl == QLatin1String("2")));
    gbVeiculo->setVisible(ctrl == QLatin1String("1"));
    gbArmas->setVisible(venda && ctrl == QLatin1String("2"));
    pnlLoteVenda->setVisible(venda);
    pnlLoteCompra->setVisible(!venda);
    if (!venda && CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsLote), true);
        MostraLotesCompra();
        // a new purchase line starts its first lot at once
        if (m_hospede.Linhas().state() == DataSetState::Insert &&
            !shared::CFOPDevolucaoRetorno(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP")))) {
            PageControl1->setCurrentWidget(tsLote);
            if (CDSLOTE.isEmpty())
                btnLoteIncluirClick();
        }
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tbLocais),
                                CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S"));
    if (CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S"))
        MostraLocais();
    PageControl1->setTabVisible(PageControl1->indexOf(tsDesoneracao), true);
    PageControl1->setTabVisible(PageControl1->indexOf(tsObservacao), true);
    // the import declaration belongs to a purchase line of an import CFOP; the export fields to a sale
    // whose main CFOP exports
    if (!venda)
        ExibeCamposImportacao();
    PageControl1->setTabVisible(PageControl1->indexOf(tsNFVExportacao),
                                venda && MostraAbaExportacao(m_hospede.CFOPPrincipal()));
    ExibeAbaST();
    ExibeICMSSubstituto();
    if (venda && CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S")) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsLote), true);
        ClientDataSet &l = m_hospede.Linhas();
        const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
        const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
        const bool somenteComSaldo =
            shared::LeParametro(m_conexao, QStringLiteral("EXIBIR_LOTE_QTD_ZERO")) == QLatin1String("N");
        cdsLoteVenda.setFiltered(false);
        CarregaLotesVenda(cdsLoteVenda,
                          LeLotesProduto(m_conexao, ident, QDate::currentDate(), somenteComSaldo), ident,
                          numItem);
        if (m_composicao) {
            std::vector<TLoteComposicao> comp;
            for (const TLoteComp &c : m_composicao->cdsLotes)
                comp.push_back({c.idLote, c.numItem, c.qtd});
            AbaterSaldoLote_ItensComposicao(cdsLoteVenda, comp, numItem);
        }
        cdsLoteVenda.setFilter([numItem, ident](const platform::dataset::RecordView &r) {
            return r.value(QStringLiteral("NUM_ITEM")).toInt() == numItem &&
                   r.value(QStringLiteral("ID_IDENTIFICADOR")).toInt() == ident;
        });
        cdsLoteVenda.setFiltered(true);
    }
}

void TFormCadItem::MostraLinha()
{
    ClientDataSet &l = m_hospede.Linhas();
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    DBEditSerieCano->setText(TextoCampo(l, QStringLiteral("ARMA_NUMERO_SERIE_CANO")));
    DBMemoDescArma->setPlainText(TextoCampo(l, QStringLiteral("ARMA_DESCRICAO")));
    {
        const int motivo = dblID_MOTIVO_DESO->findData(InteiroCampo(l, QStringLiteral("ID_MOTIVO_DESO")));
        dblID_MOTIVO_DESO->setCurrentIndex(motivo >= 0 ? motivo : 0);
    }
    if (Tag != kModoVenda) {
        const int uni = cbUnidade->findText(TextoCampo(l, QStringLiteral("UNI_MEDIDA")));
        cbUnidade->setCurrentIndex(uni);
        KvDBEditIPI->setText(Mostra(MoedaCampo(l, QStringLiteral("POR_IPI")), 2));
    }
    KvDBEditQuantidade->setText(Mostra(MoedaCampo(l, QStringLiteral("QTD_ITEM")), shared::CasasDecimaisQtde));
    KvDBEditUnitario->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_UNIT")), shared::CasasDecimaisPreco));
    KvDBEditDesc->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_DESC")), 2));
    KvDBEditTotalItem->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_TOTAL")), 2));
    if (Tag == kModoVenda) {
        cbUnidade->clear();
        cbUnidade->addItem(TextoCampo(l, QStringLiteral("UNI_MEDIDA")));
    }
    dblCST->setCurrentIndex(dblCST->findText(TextoCampo(l, QStringLiteral("CST"))));
    dblCSOSN->setCurrentIndex(dblCSOSN->findText(TextoCampo(l, QStringLiteral("CSOSN"))));
    MostraLigados();
    if (chbxImpostoManual->isChecked()) {
        const struct
        {
            QLineEdit *edit;
            const char *campo;
        } manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                       {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                       {KvDBEditVLR_IPI_Manual, "VLR_IPI"},
                       {KvDBEditPorc_FCP_Manual, "POR_FCP"},
                       {KvDBEditVLR_FCP_Manual, "VLR_FCP"}};
        for (const auto &m : manuais)
            if (!ValorLinha(l, l.recNo() - 1, QString::fromLatin1(m.campo)).isNull())
                m.edit->setText(Mostra(MoedaCampo(l, QString::fromLatin1(m.campo)), 2));
    }
    dbedtVLR_PIS_NFV->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_PIS")), 2));
    dbedtVLR_COFINS_NFV->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_COFINS")), 2));
    dbredtItemObserv->setPlainText(TextoCampo(l, QStringLiteral("OBSERVACAO")));
    KvDBEdit1->setText(TextoCampo(l, QStringLiteral("CHASSI")));
    KvDBEdit4->setText(TextoCampo(l, QStringLiteral("ANO_MODELO")));
    KvDBEdit5->setText(TextoCampo(l, QStringLiteral("ANO_FABRICACAO")));
    for (const auto &[combo, v] : m_combosVeiculo)
        combo->setCurrentIndex(
            IndiceItemVeiculo(v->itens, TextoCampo(l, QString::fromLatin1(v->campo)), v->tamanho));
    if (Tag != kModoVenda) {
        const int cenq = dblCENQ->findData(TextoCampo(l, QStringLiteral("CENQ")).trimmed());
        dblCENQ->setCurrentIndex(cenq);
        const int conta = dblPlanoContas->findData(InteiroCampo(l, QStringLiteral("ID_CTAPLA")));
        dblPlanoContas->setCurrentIndex(conta >= 0 ? conta : 0);
        DBTextValorST->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_FCP_ST")), 2));
    }
    m_mostrandoLinha = antes;
}

bool TFormCadItem::CalculaTotal()
{
    TCalculoTotal c;
    c.modo = Tag;
    c.servico = InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) == 9;
    c.complementoOuAjuste = bComplemento || bAjusteCompra;
    c.precoReferencia = PrecoRef();
    if (bkit && m_kit)
        c.precoKit = m_kit->vlrItem;
    const bool ok = CalculaTotalItem(m_hospede.Linhas(), c);
    if (!ok) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditUnitario->setFocus();
    }
    AtualizaTotalNota();
    return ok;
}

void TFormCadItem::AtualizaTotalNota()
{
    ClientDataSet &l = m_hospede.Linhas();
    Currency soma;
    for (int row = 0; row < l.recordCount(); ++row)
        soma += ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_TOTPROD"))) +
                ComoMoeda(ValorLinha(l, row, QStringLiteral("VLR_TOTSERV")));
    LabelTotal->setText(QStringLiteral("Total NF - R$ ") + Mostra(soma.rounded(2), 2));
}

void TFormCadItem::KvDBEditQuantidadeExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (cdsEstoque.isEmpty())
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    bool ok = false;
    const Currency qtd = LeNumero(KvDBEditQuantidade->text(), &ok);
    if (!ok || qtd <= Currency()) {
        if (qtd < Currency()) {
            shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
            KvDBEditQuantidade->clear();
        }
        BitBtnGravar->setEnabled(bComplemento || bAjusteCompra);
        return;
    }
    platform::db::Query u(m_conexao);
    u.setSql(QStringLiteral("SELECT VENDA_FRACIONADA FROM TB_UNI_MEDIDA WHERE UNIDADE = :U"));
    u.param(QStringLiteral("U")).setString(TextoCampo(l, QStringLiteral("UNI_MEDIDA")));
    u.open();
    const QString recusa = RecusaVendaFracionada(qtd, TextoCampo(l, QStringLiteral("UNI_MEDIDA")),
                                                 u.eof() ? QString() : u.field(0).asString());
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        KvDBEditQuantidade->setFocus();
        return;
    }
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(qtd));
    BitBtnGravar->setEnabled(true);
    if (Tag == kModoVenda &&
        shared::LeParametro(m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("N") &&
        InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9) {
        const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
        const TOutrasLinhas outras =
            SomaOutrasLinhas(LinhasParaEstoque(l), InteiroCampo(l, QStringLiteral("NUM_ITEM")), ident);
        const Currency saida = MoedaProduto("QTD_POSVEN") + qtd + outras.outras;
        const QString cfop = TextoCampo(l, QStringLiteral("CFOP"));
        shared::tVerifica_Saldo r;
        shared::VerificaSaldoEstoque(ident, saida, QVariant::fromValue(outras.creditada), cfop, r);
        auto pergunta = [&](const QString &texto) {
            const auto d = r.Qtd_Desmontar.bTem_Composicao ? std::optional<Currency>(r.Qtd_Desmontar.Qtde)
                                                           : std::nullopt;
            return shared::CaixaMensagem(TextoConfirmaSemSaldo(MoedaProduto("QTD_ATUAL"), d,
                                                               MoedaProduto("QTD_RESERV"), saida, texto),
                                         QStringLiteral("Confirmação"),
                                         platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerNo;
        };
        if (r.Result) {
            shared::tVerifica_Saldo r2;
            if (ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull()) {
                shared::VerificaSaldoEstoque(ident, saida + MoedaProduto("QTD_RESERV"),
                                             QVariant::fromValue(outras.creditada), cfop, r2);
                if (!r2.Result && pergunta(QString::fromUtf8(kPerguntaReserva))) {
                    done(3);
                    return;
                }
            }
        } else {
            const bool composto = m_composicao && m_composicao->VerificaComposicao(
                                                      ident, InteiroCampo(l, QStringLiteral("NUM_ITEM")));
            if (!composto) {
                if (pergunta(QString::fromUtf8(kPerguntaSemSaldo))) {
                    done(3);
                    return;
                }
                BitBtnGravar->setEnabled(false);
                if (shared::TipoBaixaEstoqueCFOP(cfop, m_conexao) == QLatin1String("S") &&
                    shared::TipoBaixaEstoqueCFOP(m_hospede.CFOPPrincipal(), m_conexao) == QLatin1String("N"))
                    shared::CaixaMensagem(
                        QStringLiteral("Para continuar informe um CFOP que não movimenta estoque"),
                        QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
            }
        }
    }
    CalculaTotal();
    AplicaTabelaPrecoItem(false);
    MostraLinha();
}

void TFormCadItem::KvDBEditUnitarioExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    const Currency unit = LeNumero(KvDBEditUnitario->text());
    if (UnitarioForaDoLimite(unit)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant());
        DefineCampo(l, QStringLiteral("VLR_TOTAL"), QVariant());
        MostraLinha();
        KvDBEditUnitario->setFocus();
        return;
    }
    if ((unit.isZero() && !AceitaPrecoZero(TextoCampo(l, QStringLiteral("DESCRICAO")), bComplemento))) {
        KvDBEditUnitario->setFocus();
        return;
    }
    DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(unit));
    CalculaTotal();
    AplicaTabelaPrecoItem(false);
    MostraLinha();
}

void TFormCadItem::KvDBEditTotalItemChange()
{
    ClientDataSet &l = m_hospede.Linhas();
    const Currency total = LeNumero(KvDBEditTotalItem->text());
    const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    if (total.isZero() || qtd.isZero() || total == MoedaCampo(l, QStringLiteral("VLR_TOTAL")))
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(UnitarioPeloTotal(total, qtd)));
    KvDBEditUnitario->setText(Mostra(UnitarioPeloTotal(total, qtd), 4));
}

void TFormCadItem::BitBtnGravarClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (cdsEstoque.isEmpty())
        return;
    // OK while the list is open takes its current row first.
    if (DBGridProdutos->isVisible()) {
        EscolheProdutoDaLista();
        if (DBGridProdutos->isVisible())
            return;
    }
    if (l.state() == DataSetState::Browse)
        l.edit();
    const bool venda = Tag == kModoVenda;
    const QString cfop = TextoCampo(l, QStringLiteral("CFOP"));
    auto recusa = [](const QString &m, MessageKind k = MessageKind::Information) {
        if (m.isEmpty())
            return false;
        shared::MostraMensagem(m, k);
        return true;
    };
    if (venda) {
        const auto *promo = cdsEstoque.findField(QStringLiteral("PRC_PROMOCIONAL"));
        if (recusa(RecusaPromocao(promo && !promo->isNull() ? std::optional<Currency>(promo->asCurrency())
                                                            : std::nullopt,
                                  MoedaCampo(l, QStringLiteral("QTD_ITEM")),
                                  MoedaCampo(l, QStringLiteral("VLR_TOTAL")), BloqueiaDescontoPromocao)))
            return;
        if (LinhaComST(TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")),
                       shared::CFOPDevolucaoRetorno(cfop)))
            m_hospede.MarcaTemST();
        if (recusa(RecusaCustoZerado(cfop, MoedaCampo(l, QStringLiteral("VLR_UNIT"))))) {
            KvDBEditUnitario->setFocus();
            return;
        }
        // weapons: one unit, its serial (the last one checked), barrel serial and description
        QString serialArma;
        const bool arma = !gbArmas->isHidden() && ComboBoxIndicadorTipoArma->currentIndex() >= 0;
        if (arma) {
            for (int i = 0; i < CheckListBoxSerial->count(); ++i)
                if (CheckListBoxSerial->item(i)->checkState() == Qt::Checked)
                    serialArma = CheckListBoxSerial->item(i)->text();
            const QString r =
                RecusaArma(MoedaCampo(l, QStringLiteral("QTD_ITEM")), serialArma,
                           DBEditSerieCano->text().trimmed(), DBMemoDescArma->toPlainText().trimmed());
            if (recusa(r)) {
                if (r == QString::fromUtf8(kMsgArmaSerial)) {
                    PageControl1->setCurrentWidget(tsSeriais);
                    CheckListBoxSerial->setFocus();
                } else if (r == QString::fromUtf8(kMsgArmaCano)) {
                    PageControl1->setCurrentWidget(tbControles);
                    if (DBMemoDescArma->toPlainText().trimmed().isEmpty())
                        DBMemoDescArma->setFocus();
                    else
                        DBEditSerieCano->setFocus();
                }
                return;
            }
        }
        DefineCampo(l, QStringLiteral("ID_TIPO_ITEM"),
                    InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")));
        DefineCampo(l, QStringLiteral("ARMA_TIPO"), ComboBoxIndicadorTipoArma->currentIndex());
        DefineCampo(l, QStringLiteral("ARMA_NUMERO_SERIE"), arma ? serialArma : QString());
        m_atacadoPendente.clear();
        bAtacado = false;
        if (MoedaProduto("QTD_ATACADO") > Currency() && !bClienteAtacado)
            AtribuirPrecoAtacado_Venda();
        if (m_composicao && btnComposicao->property("composto").toBool()) {
            const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
            const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
            const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
            bool cancelou = false;
            // several compositions to choose from: the dialog asks which one first
            if (!m_dlgComposicao &&
                std::none_of(m_composicao->cdsProduzir.begin(), m_composicao->cdsProduzir.end(),
                             [&](const TProduzir &p) { return p.numItem == numItem; })) {
                m_composicao->VerificaComposicao(ident, numItem);
                if (m_composicao->iIDsComposicao !=
                        QString::number(m_composicao->iIDComposicao_Selecionada) &&
                    m_composicao->getQtd_Produzir(ident, numItem, qtd) > Currency()) {
                    CriaDialogoComposicao();
                    ExecutaComposicao(*m_dlgComposicao);
                    cancelou = m_dlgComposicao->Cancelou;
                }
            }
            bool aceito = false;
            try {
                aceito = !cancelou && m_composicao->ConfirmaComposicao(
                                          m_composicao->iIDComposicao_Selecionada, numItem, ident, qtd);
            } catch (const EAbortSilencioso &) {
                return;
            }
            if (!aceito) {
                // a refused composition takes the line out of the invoice
                m_composicao->LimpaComposicao(numItem);
                reject();
                return;
            }
        }
    }
    DefineCampo(l, QStringLiteral("ID_KIT"), bkit && m_kit ? m_kit->idKit : 0);
    if (venda)
        shared::GravaParametro(m_conexao, QStringLiteral("NFV_ICMS_IPI_MANUAL"),
                               chbxImpostoManual->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                               QStringLiteral("Item NFVenda - Lembrar a opção - marcada ou desmarcada"), 0,
                               true);
    // ValidaEGravaItem
    if (ValorLinha(l, l.recNo() - 1, QStringLiteral("VLR_UNIT")).isNull()) {
        recusa(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Valor unitário")));
        return;
    }
    if (venda) {
        Currency dif = PrecoRef() - MoedaCampo(l, QStringLiteral("VLR_UNIT"));
        if (shared::CFOPDevolucaoRetorno(cfop) || shared::CFOPSaidaTransferencia(cfop))
            dif = Currency();
        if (bAtacado && dif == PrecoRef() - MoedaProduto("PRC_ATACADO"))
            dif = Currency();
        const Currency desconto = MoedaCampo(l, QStringLiteral("VLR_UNIT")).isZero()
                                      ? Currency()
                                      : MoedaCampo(l, QStringLiteral("VLR_DESC")) + dif;
        if (!shared::AutorizaDescontoGerente(desconto, PrecoRef())) {
            DefineCampo(l, QStringLiteral("VLR_UNIT"), QVariant::fromValue(PrecoRef()));
            CalculaTotal();
        }
    }
    if (MoedaCampo(l, QStringLiteral("QTD_ITEM")) <= Currency() && !bComplemento && !bAjusteCompra) {
        recusa(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade")));
        return;
    }
    if (CampoProduto("GRADE_SERIE") == QLatin1String("S")) {
        if (recusa(RecusaSeriais(MoedaCampo(l, QStringLiteral("QTD_ITEM")), SeriaisMarcados(),
                                 shared::TipoBaixaEstoqueCFOP(cfop, m_conexao)),
                   MessageKind::Warning)) {
            PageControl1->setCurrentWidget(tsSeriais);
            return;
        }
    }
    if (venda) {
        DefineCampo(l, QStringLiteral("INCLUIR_FATURA"),
                    chbxIncluirFatura->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        DefineCampo(l, QStringLiteral("VALOR_PIS_COFINS_MANUAL"), QStringLiteral("S"));
        if (!cbPisCofinsManual->isChecked()) {
            DefineCampo(l, QStringLiteral("VLR_PIS"), QVariant::fromValue(Currency()));
            DefineCampo(l, QStringLiteral("VLR_COFINS"), QVariant::fromValue(Currency()));
            DefineCampo(l, QStringLiteral("VALOR_PIS_COFINS_MANUAL"), QStringLiteral("N"));
        }
        // goods need the CSOSN of a Simples Nacional company, the CST of a normal-regime one
        if (InteiroCampo(cdsEstoque, QStringLiteral("ID_TIPOITEM")) != 9) {
            QString regime;
            {
                platform::db::Query q(m_conexao, QStringLiteral("select first 1 SIMPLES from TB_EMITENTE"));
                q.open();
                regime = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
            }
            const QString campo = CampoSituacaoTributaria(
                regime, shared::LeParametro(m_conexao, QStringLiteral("EMITENTE_CRT")));
            if (!campo.isEmpty() && TextoCampo(l, campo).trimmed().isEmpty()) {
                recusa(QStringLiteral("Campo %1 deve ser preenchido.").arg(campo));
                (campo == QLatin1String("CSOSN") ? dblCSOSN : dblCST)->setFocus();
                return;
            }
        }
        if (!ValorLinha(l, l.recNo() - 1, QStringLiteral("FCI")).toString().isEmpty() &&
            !shared::ValidaFCI(TextoCampo(l, QStringLiteral("FCI")), true)) {
            PageControl1->setCurrentWidget(tsPedidoCompra);
            return;
        }
        // a return, or an imported line with lots chosen by hand: its lots add up to its quantity
        const bool importado = !ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull();
        if (CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S") && !cdsLoteVenda.isEmpty() &&
            (shared::CFOPDevolucaoRetorno(cfop) ||
             (importado && CampoProduto("BAIXA_LOTE_NFV") == QLatin1String("M")))) {
            Currency soma;
            for (int row = 0; row < cdsLoteVenda.recordCount(); ++row)
                soma += ComoMoeda(ValorLinha(cdsLoteVenda, row, QStringLiteral("QTIDADE")));
            if (soma != MoedaCampo(l, QStringLiteral("QTD_ITEM"))) {
                recusa(importado
                           ? QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade "
                                            "informada para o produto.")
                           : QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade "
                                            "a ser devolvida."),
                       MessageKind::Warning);
                dbgLoteVenda->setFocus();
                return;
            }
        }
        if (chbxImpostoManual->isChecked() && LeNumero(KvDBEditVLR_IPI_Manual->text()) > Currency())
            DefineCampo(l, QStringLiteral("POR_IPI"), QVariant::fromValue(MoedaProduto("IPI")));
        if (CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S") &&
            CampoProduto("BAIXA_LOTE_NFV") != QLatin1String("M") && !bDevSemVinculo) {
            TDistribuicaoLote d;
            d.qtdItem = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
            d.alteracao = sAlteracao == QLatin1String("S");
            d.statusGravacao = TextoCampo(l, QStringLiteral("STATUSGRAVACAO"));
            d.importado = !ValorLinha(l, l.recNo() - 1, QStringLiteral("IMPORTACAO_TIPO")).isNull();
            DistribuiQtdLotesVenda(cdsLoteVenda, d, {});
        }
    }
    if (!venda && !ValidaCompra())
        return;
    // stock places: their total is the line's quantity
    if (CampoProduto("CONTROLA_LOCAIS") == QLatin1String("S") &&
        shared::TipoBaixaEstoqueCFOP(cfop, m_conexao) == QLatin1String("S")) {
        const quint8 compara = ComparaQuantidadeLocais(Locais(), MoedaCampo(l, QStringLiteral("QTD_ITEM")));
        if (compara != 0) {
            recusa(QString::fromUtf8(kMsgLocaisQuantidade));
            if (compara == 2) {
                PageControl1->setCurrentWidget(tbLocais);
                gridLocais->setFocus();
            } else {
                KvDBEditQuantidade->setFocus();
            }
            return;
        }
    }
    const int motivo = dblID_MOTIVO_DESO->currentData().toInt();
    if (motivo > 0 && !MotivoDesoneracaoValido(TextoCampo(l, QStringLiteral("CST")), motivo)) {
        recusa(QString::fromUtf8(kMsgMotivoDeso), MessageKind::Warning);
        PageControl1->setCurrentWidget(tsDesoneracao);
        return;
    }
    if (!CalculaTotal())
        return;
    DefineCampo(l, QStringLiteral("INFORMA_ST"),
                MoedaCampo(l, QStringLiteral("VLR_BC_ICMS_ST_DG")) > Currency() ? QStringLiteral("S")
                                                                                : QStringLiteral("N"));
    if (!venda)
        GravaCompra();
    if (l.state() == DataSetState::Insert) {
        DefineCampo(l, venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA"),
                    InteiroCampo(m_hospede.Cabecalho(),
                                 venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA")));
        if (!venda)
            DefineCampo(l, QStringLiteral("PRC_CUSTO"),
                        QVariant::fromValue(MoedaCampo(l, QStringLiteral("VLR_UNIT"))));
    }
    l.post();
    AplicaAtacadoOutrasLinhas();
    if (auto *s = m_hospede.Seriais())
        SincronizaCDSSERIAL(CDSEST_SERIAL, *s);
    if (venda) {
        cdsLoteVenda.setFiltered(false);
        if (auto *lv = m_hospede.LotesVenda())
            SincronizaCDSLOTEVENDA(cdsLoteVenda, *lv);
    } else if (auto *lc = m_hospede.LotesCompra()) {
        CDSLOTE.setFiltered(false);
        SincronizaCDSLOTE(CDSLOTE, *lc);
    }
    AtualizaTotalNota();
    accept();
}

void TFormCadItem::MostraLotesCompra()
{
    // the line's purchase lots, those marked for deletion left out
    const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    CDSLOTE.setFilter([numItem](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == numItem &&
               r.value(QStringLiteral("STATUSGRAVACAO")).toString() != QLatin1String("D");
    });
    CDSLOTE.setFiltered(true);
}

void TFormCadItem::btnLoteIncluirClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (!btnLoteOKClick())
        return;
    CDSLOTE.append();
    DefineCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("I"));
    DefineCampo(CDSLOTE, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(CDSLOTE, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    for (const char *zero : {"ID_LOTE", "ID_NFVITEM"})
        DefineCampo(CDSLOTE, QString::fromLatin1(zero), 0);
    for (const char *zero : {"QTD_ENTRADA", "QTD_ATUAL", "QTD_ATUALIZAR"})
        DefineCampo(CDSLOTE, QString::fromLatin1(zero), QVariant::fromValue(Currency()));
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(true);
    }
    btnLoteOK->setEnabled(true);
    dbedtNUM_LOTE->setFocus();
}

namespace {
// A typed date "dd/mm/aaaa" (empty: null; unreadable: invalid).
std::optional<QDate> LeData(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// A lot date as it is left: empty passes; unreadable, or refused by `recusa` (its message), keeps the focus.
bool ConfereDataLote(QLineEdit *edit, const std::function<QString(QDate)> &recusa)
{
    const std::optional<QDate> d = LeData(edit->text());
    if (!d)
        return true;
    const QString erro = d->isValid() ? recusa(*d) : QStringLiteral("Data inválida");
    if (erro.isEmpty())
        return true;
    shared::MostraMensagem(erro, MessageKind::Information);
    edit->setFocus();
    return false;
}
} // namespace

bool TFormCadItem::dbedtDT_FABRICACAOExit()
{
    return ConfereDataLote(dbedtDT_FABRICACAO, [](QDate d) {
        return d > QDate::currentDate() ? QStringLiteral("Data de fabricação do lote maior que a data atual.")
                                        : QString();
    });
}

bool TFormCadItem::dbedtDT_VALIDADExit()
{
    return ConfereDataLote(dbedtDT_VALIDAD, [](QDate d) {
        return d < QDate::currentDate() ? QStringLiteral("Data de validade do lote vencida.") : QString();
    });
}

bool TFormCadItem::btnLoteOKClick()
{
    if (CDSLOTE.state() != DataSetState::Insert && CDSLOTE.state() != DataSetState::Edit)
        return true;
    if (!dbedtDT_FABRICACAOExit() || !dbedtDT_VALIDADExit())
        return false;
    bool ok = true;
    const Currency entrada = LeNumero(dbedtQTD_ENTRADA->text(), &ok);
    if (entrada < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        dbedtQTD_ENTRADA->setText(QStringLiteral("0"));
        dbedtQTD_ENTRADA->setFocus();
        return false;
    }
    const QString numero = dbedtNUM_LOTE->text().trimmed();
    if (numero.isEmpty()) {
        // a row without a number is dropped
        CDSLOTE.cancel();
    } else {
        DefineCampo(CDSLOTE, QStringLiteral("NUM_LOTE"), numero);
        const auto fab = LeData(dbedtDT_FABRICACAO->text());
        const auto val = LeData(dbedtDT_VALIDAD->text());
        DefineCampo(CDSLOTE, QStringLiteral("DT_FABRICACAO"), fab ? QVariant(fab->startOfDay()) : QVariant());
        DefineCampo(CDSLOTE, QStringLiteral("DT_VALIDAD"), val ? QVariant(val->startOfDay()) : QVariant());
        DefineCampo(CDSLOTE, QStringLiteral("QTD_ENTRADA"), QVariant::fromValue(ok ? entrada : Currency()));
        CDSLOTE.post();
    }
    for (QLineEdit *e : {dbedtNUM_LOTE, dbedtDT_FABRICACAO, dbedtDT_VALIDAD, dbedtQTD_ENTRADA}) {
        e->clear();
        e->setEnabled(false);
    }
    btnLoteOK->setEnabled(false);
    btnLoteIncluir->setFocus();
    return true;
}

void TFormCadItem::btnLoteExcluirClick()
{
    if (!btnLoteOKClick())
        return;
    if (CDSLOTE.isEmpty())
        return;
    const int idLote = InteiroCampo(CDSLOTE, QStringLiteral("ID_LOTE"));
    if (idLote > 0) {
        platform::db::Query q(m_conexao);
        q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM TB_NFV_LOTE WHERE ID_LOTE = :L"
                                " UNION ALL SELECT FIRST 1 1 FROM TB_CUPOM_ITEM_LOTE WHERE ID_LOTE = :L"));
        q.param(QStringLiteral("L")).setInteger(idLote);
        q.open();
        if (!q.eof()) {
            shared::MostraMensagem(
                QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote."),
                MessageKind::Information);
            return;
        }
    }
    if (TextoCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO")) == QLatin1String("I")) {
        CDSLOTE.deleteRecord();
    } else {
        CDSLOTE.edit();
        DefineCampo(CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("D"));
        CDSLOTE.post();
    }
}

int TFormCadItem::SeriaisMarcados() const
{
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

bool TFormCadItem::ValidaCompra()
{
    // the purchase steps of the OK checks; false: refused, the line left unposted
    ClientDataSet &l = m_hospede.Linhas();
    auto falta = [](const QString &campo) {
        shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(campo),
                               MessageKind::Information);
        return false;
    };
    if (cbUnidade->currentText().trimmed().isEmpty()) {
        cbUnidade->setFocus();
        return falta(QStringLiteral("Unidade de Conversão"));
    }
    const struct
    {
        const char *aliquota, *cst, *nome;
    } csts[] = {{"POR_IPI", "CST_IPI", "CST IPI"},
                {"POR_PIS", "CST_PIS", "CST PIS"},
                {"POR_COFINS", "CST_COFINS", "CST COFINS"}};
    for (const auto &c : csts)
        if (MoedaCampo(l, QString::fromLatin1(c.aliquota)) > Currency() &&
            TextoCampo(l, QString::fromLatin1(c.cst)).trimmed().isEmpty())
            return falta(QString::fromLatin1(c.nome));
    // a lot being typed is written first (one without a number is dropped)
    if (!btnLoteOKClick())
        return false;
    MostraLotesCompra();
    std::vector<TLoteCompraLinha> lotes;
    for (int row = 0; row < CDSLOTE.recordCount(); ++row)
        lotes.push_back({ValorLinha(CDSLOTE, row, QStringLiteral("NUM_LOTE")).toString(),
                         ComoMoeda(ValorLinha(CDSLOTE, row, QStringLiteral("QTD_ENTRADA")))});
    const QVariantList fator = cbUnidade->currentData().toList();
    const Currency conversor = fator.size() == 2 ? fator[0].value<Currency>() : Currency(1);
    const int operacao = fator.size() == 2 ? fator[1].toInt() : 0;
    const QString recusa = RecusaLotesCompra(lotes, CampoProduto("CONTROLA_LOTE_VENDA") == QLatin1String("S"),
                                             MoedaCampo(l, QStringLiteral("QTD_ITEM")), operacao, conversor);
    if (!recusa.isEmpty()) {
        const bool repetido = recusa == QString::fromUtf8(kMsgLoteRepetido);
        shared::MostraMensagem(recusa, repetido ? MessageKind::Information : MessageKind::Warning);
        PageControl1->setCurrentWidget(tsLote);
        if (lotes.empty())
            btnLoteIncluirClick();
        else
            dbgLote->setFocus();
        return false;
    }
    return true;
}

void TFormCadItem::GravaCompra()
{
    // the purchase columns written as the line posts: IPI by its mode, the unit's factor, the cost
    ClientDataSet &l = m_hospede.Linhas();
    if (cbIPI->currentIndex() == 1) {
        DefineCampo(l, QStringLiteral("VLR_IPI"),
                    QVariant::fromValue(MoedaCampo(l, QStringLiteral("POR_IPI"))));
        DefineCampo(l, QStringLiteral("POR_IPI"), QVariant::fromValue(Currency()));
    } else {
        DefineCampo(l, QStringLiteral("VLR_IPI"), QVariant::fromValue(Currency()));
    }
    const QVariantList fator = cbUnidade->currentData().toList();
    if (fator.size() == 2) {
        DefineCampo(l, QStringLiteral("CONVERSOR"), QVariant::fromValue(fator[0].value<Currency>()));
        DefineCampo(l, QStringLiteral("OPERACAO"), fator[1].toInt());
    }
}

bool TFormCadItem::AplicaTabelaPrecoItem(bool testar)
{
    ClientDataSet &l = m_hospede.Linhas();
    if (Tag != kModoVenda || m_hospede.Tabela_Preco() <= 0 ||
        MoedaCampo(l, QStringLiteral("QTD_ITEM")) <= Currency() || !m_hospede.NaturezaAplicaTabPreco())
        return false;
    const bool alterou = m_hospede.AplicaTabelaPrecoLinha(testar);
    if (alterou && !testar)
        CalculaTotal();
    return alterou;
}

TProdutoLocais &TFormCadItem::Locais()
{
    if (TProdutoLocais *l = m_hospede.LocaisEditor())
        return *l;
    if (!m_locaisProprios)
        m_locaisProprios = std::make_unique<TProdutoLocais>(&m_conexao);
    return *m_locaisProprios;
}

void TFormCadItem::MostraLocais()
{
    // the product's places, read once when the line has none yet
    ClientDataSet &l = m_hospede.Linhas();
    TProdutoLocais &locais = Locais();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    locais.produtoLocal.idIdentificador = ident;
    if (locais.produtoLocais.empty()) {
        locais.consultarProdutoLocais(TProdutoLocais::Filtro::SomenteAtivos);
        for (const auto &p : locais.produtoLocais) {
            p->idIdentificador = ident;
            p->idVinculoAlteracao = numItem;
        }
        bAtlzQtdItem_APartirLocais = false;
    }
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    gridLocais->setHorizontalHeaderItem(3, new QTableWidgetItem(Tag == kModoVenda
                                                                    ? QStringLiteral("Qtd. Saída")
                                                                    : QStringLiteral("Qtd. Entrada")));
    gridLocais->setRowCount(int(locais.produtoLocais.size()));
    for (int i = 0; i < gridLocais->rowCount(); ++i) {
        const TProdutoLocal &p = *locais.produtoLocais[std::size_t(i)];
        const QString textos[] = {p.descLocal, Mostra(p.qtdLocal, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdReservada, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdMovimentar, shared::CasasDecimaisQtde)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            gridLocais->setItem(i, c, item);
        }
    }
    m_mostrandoLinha = antes;
}

void TFormCadItem::frameLocaismemLocaisBeforePost(int linha, Currency quantidade)
{
    TProdutoLocais &locais = Locais();
    if (linha < 0 || linha >= int(locais.produtoLocais.size()))
        return;
    if (quantidade < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        quantidade = Currency();
    }
    locais.produtoLocais[std::size_t(linha)]->qtdMovimentar = quantidade;
    ClientDataSet &l = m_hospede.Linhas();
    const Currency total = locais.getQtdMovimentar();
    if (MoedaCampo(l, QStringLiteral("QTD_ITEM")) < total || bAtlzQtdItem_APartirLocais) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(total));
        bAtlzQtdItem_APartirLocais = true;
        CalculaTotal();
        MostraLinha();
    }
    const bool antes = m_mostrandoLinha;
    m_mostrandoLinha = true;
    if (QTableWidgetItem *item = gridLocais->item(linha, 3))
        item->setText(Mostra(quantidade, shared::CasasDecimaisQtde));
    m_mostrandoLinha = antes;
}

void TFormCadItem::BitBtnSerial_NovoClick()
{
    if (!PerguntaNovoSerial)
        return;
    const std::optional<QString> resposta = PerguntaNovoSerial();
    if (!resposta || resposta->isEmpty())
        return;
    const QString numero = *resposta;
    if (!CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Serial já encontra-se na lista."), MessageKind::Information);
        return;
    }
    ClientDataSet &l = m_hospede.Linhas();
    if (!shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP")))) {
        platform::db::Query q(m_conexao);
        q.setSql(
            QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID AND NUM_SERIAL = :N"
                           " AND STATUS <> 'I' ORDER BY STATUS"));
        q.param(QStringLiteral("ID")).setInteger(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
        q.param(QStringLiteral("N")).setString(numero);
        q.open();
        if (!q.eof()) {
            if (q.field(0).asString() != QLatin1String("V")) {
                shared::MostraMensagem(QStringLiteral("Serial já cadastrado para esse produto."),
                                       MessageKind::Warning);
                return;
            }
            if (shared::CaixaMensagem(
                    QStringLiteral("Serial já cadastrado para esse produto.\rDeseja reativar "
                                   "este serial no estoque?"),
                    QStringLiteral("Verifique"),
                    platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
                platform::AnswerYes)
                return;
        }
    }
    CDSEST_SERIAL.append();
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), 0);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), numero);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    CDSEST_SERIAL.post();
    CheckListBoxSerial->blockSignals(true);
    auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
    item->setData(Qt::UserRole, 0);
    item->setCheckState(Qt::Checked);
    CheckListBoxSerial->blockSignals(false);
    CheckListBoxSerial->setCurrentItem(item);
    CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item));
}

void TFormCadItem::MaskSerialPesquisaKeyUp(const QString &texto)
{
    if (texto.isEmpty())
        return;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->text().contains(texto, Qt::CaseInsensitive)) {
            CheckListBoxSerial->setCurrentRow(i);
            return;
        }
}

void TFormCadItem::chbxImpostoManualClick()
{
    ClientDataSet &l = m_hospede.Linhas();
    pnlImpostosManual->setVisible(chbxImpostoManual->isChecked());
    const std::pair<QLineEdit *, const char *> manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                                                            {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                                                            {KvDBEditVLR_IPI_Manual, "VLR_IPI"}};
    if (chbxImpostoManual->isChecked()) {
        for (const auto &[edit, campo] : manuais) {
            edit->setText(QStringLiteral("0"));
            if (!ValorLinha(l, l.recNo() - 1, QString::fromLatin1(campo)).isNull())
                edit->setText(Mostra(MoedaCampo(l, QString::fromLatin1(campo)), 2));
        }
    } else {
        for (QLineEdit *e : {KvDBEditVLR_BC_ICMS_Manual, KvDBEditVLR_ICMS_Manual, KvDBEditVLR_IPI_Manual,
                             KvDBEditPorc_FCP_Manual, KvDBEditVLR_FCP_Manual})
            e->clear();
    }
    KvDBEditVLR_BC_ICMS_ManualExit();
    pnlFCP->setVisible(chbxImpostoManual->isChecked() && iFinComplemento == 2);
}

void TFormCadItem::KvDBEditVLR_BC_ICMS_ManualExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    bool algum = false;
    const std::pair<QLineEdit *, const char *> manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                                                            {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                                                            {KvDBEditVLR_IPI_Manual, "VLR_IPI"},
                                                            {KvDBEditPorc_FCP_Manual, "POR_FCP"},
                                                            {KvDBEditVLR_FCP_Manual, "VLR_FCP"}};
    for (const auto &[edit, campo] : manuais) {
        const bool texto = !edit->text().trimmed().isEmpty();
        algum = algum || texto;
        if (texto)
            DefineCampo(l, QString::fromLatin1(campo), QVariant::fromValue(LeNumero(edit->text())));
    }
    DefineCampo(l, QStringLiteral("IMP_MANUAL"), algum ? QStringLiteral("S") : QStringLiteral("N"));
}

void TFormCadItem::cbPisCofinsManualClick()
{
    pnlPisCofinsManual->setVisible(cbPisCofinsManual->isChecked());
    for (QLineEdit *e : {dbedtPOR_PIS, dbedtPOR_COFINS})
        e->setEnabled(!cbPisCofinsManual->isChecked());
}

void TFormCadItem::CriaDialogoComposicao()
{
    ClientDataSet &l = m_hospede.Linhas();
    m_composicao->Seleciona_Composicao(m_composicao->iIDsComposicao);
    m_dlgComposicao = std::make_unique<TFComposicao>(
        this, *m_composicao, InteiroCampo(l, QStringLiteral("ID_NFVITEM")),
        InteiroCampo(l, QStringLiteral("NUM_ITEM")), InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")),
        MoedaCampo(l, QStringLiteral("QTD_ITEM")));
    m_dlgComposicao->FormShow();
}

void TFormCadItem::btnComposicaoClick()
{
    if (!m_composicao)
        return;
    if (!m_composicao->bPodeAlterar &&
        QString::number(m_composicao->iIDComposicao_Selecionada) == m_composicao->iIDsComposicao) {
        tFuncoesComposicao::Msg_NaoAlterar(false);
        return;
    }
    if (!m_dlgComposicao)
        CriaDialogoComposicao();
    ExecutaComposicao(*m_dlgComposicao);
    if (m_dlgComposicao->Cancelou && sAlteracao != QLatin1String("S"))
        m_composicao->LimpaComposicao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

void TFormCadItem::KvDBEditQuantidadeChange()
{
    bool ok = false;
    const Currency qtd = LeNumero(KvDBEditQuantidade->text(), &ok);
    if (ok && qtd > Currency(999999999)) {
        shared::MostraMensagem(QString::fromUtf8(kMsgValorInvalido), MessageKind::Warning);
        KvDBEditQuantidade->clear();
        DefineCampo(m_hospede.Linhas(), QStringLiteral("QTD_ITEM"), QVariant());
        return;
    }
    if (ok && qtd != cQtd_Ant && m_dlgComposicao) {
        const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
        if (sAlteracao != QLatin1String("S") && numItem > 0 && m_composicao)
            m_composicao->LimpaComposicao(numItem);
        m_dlgComposicao.reset();
    }
    if (KvDBEditQuantidade->hasFocus())
        bAtlzQtdItem_APartirLocais = false;
}

void TFormCadItem::BloqueiaQtdComposicaoConfirmada(bool mostraMensagem)
{
    if (!m_composicao || !btnComposicao->property("composto").toBool() || sAlteracao != QLatin1String("S"))
        return;
    const int numItem = InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    if (std::none_of(m_composicao->cdsProduzir.begin(), m_composicao->cdsProduzir.end(),
                     [&](const TProduzir &p) { return p.numItem == numItem; }))
        return;
    KvDBEditQuantidade->setReadOnly(true);
    KvDBEditQuantidade->setFocusPolicy(Qt::NoFocus);
    if (mostraMensagem)
        shared::MostraMensagem(
            QStringLiteral("Item com composição confirmada, a quantidade não pode ser alterada."),
            MessageKind::Information);
}

} // namespace tavil::backoffice::items
