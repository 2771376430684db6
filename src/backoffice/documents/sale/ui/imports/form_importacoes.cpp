#include "form_importacoes.h"

#include "backoffice/documents/sale/imports/relatorio_entrega_futura.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::db::Query;

namespace {

struct OrigemLista
{
    int codigo;
    const char *titulo;
};
// The codes are stored with every imported line (IMPORTACAO_TIPO).
const OrigemLista kOrigens[] = {
    {0, "Cupom fiscal"},
    {1, "NFCe/SAT"},
    {2, "DAV (Orçamento/Pedido)"},
    {3, "Pré-Venda"},
    {4, "DAV-OS (Ordem de Serviço)"},
    {5, "NF de Venda a Consumidor(Modelo 02)"},
    {6, "NFe"},
    {7, "Kit"},
    {8, "Locação/Contrato"},
    {9, "Itens NF Compra"},
    {11, "Ótica"},
};

QString Valor(Currency c)
{
    return QuantidadeRelatorio(c);
}

} // namespace

TFNFVendaImportacoes::TFNFVendaImportacoes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFNFVendaImportacoes"));
    setWindowTitle(QStringLiteral("Importação para a Nota Fiscal"));
    resize(900, 560);
    auto *v = new QVBoxLayout(this);

    auto *grupo = new QGroupBox(QStringLiteral("Origem"), this);
    auto *g = new QGridLayout(grupo);
    RadioGroupOrigem = new QButtonGroup(this);
    int i = 0;
    for (const OrigemLista &o : kOrigens) {
        auto *r = new QRadioButton(QString::fromUtf8(o.titulo), grupo);
        r->setObjectName(QStringLiteral("rbOrigem%1").arg(o.codigo));
        RadioGroupOrigem->addButton(r, o.codigo);
        g->addWidget(r, i / 3, i % 3);
        ++i;
    }
    v->addWidget(grupo);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Localização:"), this));
    MaskEditPesquisa = new QLineEdit(this);
    MaskEditPesquisa->setObjectName(QStringLiteral("MaskEditPesquisa"));
    filtro->addWidget(MaskEditPesquisa, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    dtpInicial = new QDateEdit(this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setCalendarPopup(true);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpInicial);
    filtro->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    dtpFinal = new QDateEdit(this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setCalendarPopup(true);
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtro->addWidget(dtpFinal);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    filtro->addWidget(btnFiltrar);
    v->addLayout(filtro);

    DBGridOrigem = new QTableWidget(0, 0, this);
    DBGridOrigem->setObjectName(QStringLiteral("DBGridOrigem"));
    DBGridOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOrigem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOrigem->verticalHeader()->hide();
    DBGridOrigem->installEventFilter(this);
    v->addWidget(DBGridOrigem, 1);

    auto *marcar = new QHBoxLayout;
    btnMarcar = new QPushButton(QStringLiteral("Marcar todas"), this);
    btnMarcar->setObjectName(QStringLiteral("btnMarcar"));
    btnDesmarcar = new QPushButton(QStringLiteral("Desmarcar Todas"), this);
    btnDesmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
    chbxDAVsValidos = new QCheckBox(QStringLiteral("DAVs válidos"), this);
    chbxDAVsValidos->setObjectName(QStringLiteral("chbxDAVsValidos"));
    chbxDAVsValidos->setChecked(true);
    chbxImportarObs = new QCheckBox(QStringLiteral("Importar observações para a nota"), this);
    chbxImportarObs->setObjectName(QStringLiteral("chbxImportarObs"));
    chbxXped = new QCheckBox(QStringLiteral("Vincular Xped/nItem"), this);
    chbxXped->setObjectName(QStringLiteral("chbxXped"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnMarcar, btnDesmarcar, chbxDAVsValidos,
                                                       chbxImportarObs, chbxXped})
        marcar->addWidget(w);
    marcar->addStretch();
    btnGravar = new QPushButton(QStringLiteral("Importar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    marcar->addWidget(btnGravar);
    marcar->addWidget(btnCancelar);
    v->addLayout(marcar);

    connect(RadioGroupOrigem, &QButtonGroup::idClicked, this, &TFNFVendaImportacoes::SelecionaOrigem);
    // "Filtrar": the list again for the pickers' period, and every origin's rows kept to it
    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        m_filtrarDatas = true;
        CarregaLista();
    });
    connect(chbxDAVsValidos, &QCheckBox::clicked, this, &TFNFVendaImportacoes::CarregaLista);
    connect(MaskEditPesquisa, &QLineEdit::textChanged, this, &TFNFVendaImportacoes::MostraLista);
    connect(DBGridOrigem, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { InverteMarcacao(linha); });
    connect(btnMarcar, &QPushButton::clicked, this, [this] {
        for (Linha &l : m_linhas)
            l.marcado = true;
        MostraLista();
    });
    connect(btnDesmarcar, &QPushButton::clicked, this, [this] {
        for (Linha &l : m_linhas)
            l.marcado = false;
        MostraLista();
    });
    connect(btnGravar, &QPushButton::clicked, this, &TFNFVendaImportacoes::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    SelecionaOrigem(-1);
}

bool TFNFVendaImportacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGridOrigem && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        InverteMarcacao(DBGridOrigem->currentRow());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFNFVendaImportacoes::SelecionaOrigem(int origem)
{
    if (origem == oiNFe && sIndPres.trimmed() != QLatin1String("5")) {
        shared::MostraMensagem(QStringLiteral("Somente é permitida importação de NFe para Indicador de Presença 5 - "
                                              "Operação presencial, fora do estabelecimento"),
                               platform::MessageKind::Information);
        m_presencaRecusada = true;
        reject();
        return;
    }
    m_origem = origem;
    if (QAbstractButton *b = RadioGroupOrigem->button(origem))
        b->setChecked(true);
    // model-02 notes are not in the database: they are typed as references of the invoice
    if (origem == 5 && abreModelo02) {
        if (abreModelo02())
            reject();
        return;
    }
    chbxDAVsValidos->setVisible(origem == oiDAV);
    chbxXped->setVisible(origem == oiDAV);
    chbxImportarObs->setVisible(origem == oiDAV || origem == oiDAVOS || origem == oiReceita);
    dtpInicial->setDate(dt_filtrar.addDays(-180));
    dtpFinal->setDate(dt_filtrar);
    MaskEditPesquisa->clear();
    m_filtrarDatas = false;
    CarregaLista();
}

void TFNFVendaImportacoes::CarregaLista()
{
    m_linhas.clear();
    QStringList titulos;
    // The rows of the statement (values bound) with their list texts in the columns' order.
    enum TipoColuna { Texto, Data, Hora, Valor };
    struct Coluna
    {
        const char *campo;
        TipoColuna tipo;
    };
    const auto carrega = [this](Query &q, const char *campoId, const char *campoCliente,
                                const char *campoVendedor, std::initializer_list<Coluna> colunas,
                                const char *campoNome = nullptr, const char *campoForma = nullptr) {
        const auto campo = [&q](const char *nome) { return q.field(QString::fromLatin1(nome)); };
        for (q.open(); !q.eof(); q.next()) {
            Linha l;
            l.doc = {campo(campoId).asInteger(), campoCliente ? int(campo(campoCliente).asInteger()) : 0,
                     campoVendedor ? int(campo(campoVendedor).asInteger()) : 0,
                     campoNome ? campo(campoNome).asString().trimmed() : QString()};
            l.formaPagto = campoForma ? int(campo(campoForma).asInteger()) : 0;
            for (const Coluna &c : colunas)
                if (c.tipo == Data && !l.data.isValid())
                    l.data = campo(c.campo).asDate();
            for (const Coluna &c : colunas)
                l.textos << (c.tipo == Data ? campo(c.campo).asDate().toString(QStringLiteral("dd/MM/yyyy"))
                             : c.tipo == Hora
                                 ? campo(c.campo).asVariant().toTime().toString(QStringLiteral("HH:mm"))
                             : c.tipo == Valor ? sale_imports::Valor(campo(c.campo).asCurrency())
                                               : campo(c.campo).asString().trimmed());
            m_linhas.push_back(l);
        }
    };
    if (m_origem == oiCupom) {
        titulos = {QStringLiteral("Cupom"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
        Query q(m_conexao,
                QStringLiteral(
                    "select C.ID_CUPOM, C.DT_CUPOM, C.VLR_TOTAL, C.ID_CLIENTE, C.ID_VENDEDOR, "
                    "CLI.NOME from TB_CUPOM C "
                    "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = C.ID_CLIENTE and C.ID_CLIENTE > 0 "
                    "where not exists (select 1 from TB_CUPOM_NFVENDA L where L.ID_CUPOM = C.ID_CUPOM) "
                    "and C.DT_CUPOM between :INI and :FIM and coalesce(C.IND_CANCEL, 'N') = 'N' "
                    "order by C.ID_CUPOM desc"));
        q.param(QStringLiteral("INI")).setDate(dt_filtrar.addDays(-180));
        q.param(QStringLiteral("FIM")).setDate(dt_filtrar);
        carrega(q, "ID_CUPOM", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_CUPOM", Texto}, {"DT_CUPOM", Data}, {"VLR_TOTAL", Valor}, {"NOME", Texto}});
    } else if (m_origem == oiDAV) {
        titulos = {QStringLiteral("Nº DAV"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
        Query q(m_conexao,
                QStringLiteral("select P.ID_PEDIDO, P.DT_PEDIDO, P.ID_CLIENTE, P.ID_VENDEDOR, P.ID_FORMA_PAGTO, CLI.NOME, "
                               "coalesce(sum(I.VLR_TOTAL), 0) - coalesce(sum(I.VLR_DESC), 0) as VLR_TOTAL "
                               "from TB_PEDIDO_VENDA P "
                               "left join TB_PED_VENDA_ITEM I on I.ID_PEDIDO = P.ID_PEDIDO "
                               "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = P.ID_CLIENTE "
                               "where coalesce(P.ID_STATUS, 0) not in (2, 9) "
                               "and (P.DT_PEDIDO between :INI and :FIM or P.DT_PEDIDO is null) "
                               "group by P.ID_PEDIDO, P.DT_PEDIDO, P.ID_CLIENTE, P.ID_VENDEDOR, P.ID_FORMA_PAGTO, CLI.NOME "
                               "order by P.ID_PEDIDO desc"));
        q.param(QStringLiteral("INI")).setDate(dtpInicial->date());
        q.param(QStringLiteral("FIM")).setDate(dtpFinal->date());
        carrega(q, "ID_PEDIDO", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_PEDIDO", Texto}, {"DT_PEDIDO", Data}, {"VLR_TOTAL", Valor}, {"NOME", Texto}}, nullptr,
                "ID_FORMA_PAGTO");
    } else if (m_origem == oiNFCeSAT || m_origem == oiNFe) {
        titulos = {QStringLiteral("Nº Nota"), QStringLiteral("Série"), QStringLiteral("Modelo"),
                   QStringLiteral("Emissão"), QStringLiteral("Total"), QStringLiteral("Cliente")};
        // NFC-e/SAT sales authorised and not yet linked to an invoice; NF-e issued or printed.
        const QString documentos =
            m_origem == oiNFe
                ? QStringLiteral("NF.NF_MODELO = '55' ")
                : QStringLiteral("NF.NF_MODELO in ('65', '59') "
                                 "and (NF.NF_MODELO = '59' or NF.STATUS = 'I' or exists (select 1 from TB_NFE E "
                                 "where E.ID_NFVENDA = NF.ID_NFVENDA and E.STATUS = '100')) "
                                 "and not exists (select 1 from TB_NFVENDA_VINCULO V "
                                 "where V.ID_NFVENDA_VINCULO = NF.ID_NFVENDA) ");
        Query q(m_conexao,
                QStringLiteral("select NF.ID_NFVENDA, NF.NF_NUMERO, NF.NF_SERIE, NF.NF_MODELO, NF.DT_EMISSAO, "
                               "NF.TOT_NF, NF.ID_CLIENTE, N.ID_VENDEDOR, CLI.NOME from V_NFV NF "
                               "join TB_NFVENDA N on N.ID_NFVENDA = NF.ID_NFVENDA "
                               "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = NF.ID_CLIENTE "
                               "where NF.STATUS in ('E', 'I') and NF.DT_EMISSAO between :INI and :FIM and ") +
                    documentos + QStringLiteral("order by NF.DT_EMISSAO desc, NF.NF_NUMERO desc"));
        q.param(QStringLiteral("INI")).setDate(dtpInicial->date());
        q.param(QStringLiteral("FIM")).setDate(dtpFinal->date());
        carrega(q, "ID_NFVENDA", "ID_CLIENTE", "ID_VENDEDOR",
                {{"NF_NUMERO", Texto},
                 {"NF_SERIE", Texto},
                 {"NF_MODELO", Texto},
                 {"DT_EMISSAO", Data},
                 {"TOT_NF", Valor},
                 {"NOME", Texto}});
    } else if (m_origem == oiPreVenda) {
        titulos = {QStringLiteral("Pré-Venda"), QStringLiteral("Data"), QStringLiteral("Hora"),
                   QStringLiteral("Total"), QStringLiteral("Cliente")};
        // That day's pre-sales with a card, none of their items invoiced and no delivery pending.
        Query q(m_conexao,
                QStringLiteral("select P.ID_PREVENDA, P.DT_PREVENDA, P.HR_PREVENDA, P.TOTAL_PREVENDA, P.CLIENTE, "
                               "P.ID_CARTAO, P.ID_VENDEDOR, P.DESCRICAO from V_PREVENDA P "
                               "where P.DT_PREVENDA = :DIA and coalesce(P.ID_CARTAO, 0) > 0 "
                               "and not exists (select 1 from TB_PREVENDA_ITEM I "
                               "join TB_PREVENDA_ITEM_IMPORTADO M on M.ID_ITEMPREV = I.ID_ITEMPREV "
                               "where I.ID_PREVENDA = P.ID_PREVENDA) "
                               "and not exists (select 1 from TB_PREVENDA_ENTREGA E "
                               "where E.ID_PREVENDA = P.ID_PREVENDA and E.STATUS = '0') "
                               "%1 order by P.ID_PREVENDA desc")
                    .arg(bBraskNovo ? QStringLiteral("and coalesce(P.TIPO, '') not in ('C', 'M', 'P')")
                                    : QString()));
        q.param(QStringLiteral("DIA")).setDate(dt_filtrar);
        carrega(q, "ID_PREVENDA", nullptr, "ID_VENDEDOR",
                {{"DESCRICAO", Texto},
                 {"DT_PREVENDA", Data},
                 {"HR_PREVENDA", Hora},
                 {"TOTAL_PREVENDA", Valor},
                 {"CLIENTE", Texto}},
                "CLIENTE");
    } else if (m_origem == oiDAVOS) {
        titulos = {QStringLiteral("Nº DAV-OS"), QStringLiteral("Data"), QStringLiteral("Hora"),
                   QStringLiteral("Total"), QStringLiteral("Cliente")};
        // Open orders, and finished ones (12) not yet carried, wholly or partly, into an invoice.
        Query q(m_conexao,
                QStringLiteral("select ID_OS, DT_OS, HR_OS, VLR_TOTAL, ID_CLIENTE, CLIENTE, ID_VENDEDOR, ID_FMAPGTO from V_OS "
                               "where coalesce(ID_STATUS, 0) not in (2, 5, 9, 12) "
                               "or (ID_STATUS = 12 and coalesce(IMPORTADO, '') not in ('P', 'T')) "
                               "order by ID_OS desc"));
        carrega(q, "ID_OS", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_OS", Texto}, {"DT_OS", Data}, {"HR_OS", Hora}, {"VLR_TOTAL", Valor}, {"CLIENTE", Texto}},
                nullptr, "ID_FMAPGTO");
    } else if (m_origem == oiKit) {
        titulos = {QStringLiteral("Nº Kit"), QStringLiteral("Descrição"), QStringLiteral("Total Preço Venda"),
                   QStringLiteral("Data Criação")};
        Query q(m_conexao, QStringLiteral("select ID_KIT, DESC_KIT, TOT_PRC_VENDA, DATA from V_EST_KIT "
                                          "where STATUS = 'A' order by DESC_KIT"));
        carrega(q, "ID_KIT", nullptr, nullptr,
                {{"ID_KIT", Texto}, {"DESC_KIT", Texto}, {"TOT_PRC_VENDA", Valor}, {"DATA", Data}});
    } else if (m_origem == oiLocacao) {
        titulos = {QStringLiteral("Nº Documento"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
        Query q(m_conexao, QStringLiteral("select L.ID_LOCACAO, L.DT_HR, L.VLR_TOTAL, L.ID_CLIENTE, "
                                          "L.ID_VENDEDOR, CLI.NOME from TB_LOCACAO L "
                                          "left join TB_CLIENTE CLI on CLI.ID_CLIENTE = L.ID_CLIENTE "
                                          "where coalesce(L.ID_STATUS, 0) not in (16, 19) "
                                          "and coalesce(L.IMPORTADO_NFE, 'N') <> 'S' order by L.ID_LOCACAO"));
        carrega(q, "ID_LOCACAO", "ID_CLIENTE", "ID_VENDEDOR",
                {{"ID_LOCACAO", Texto}, {"DT_HR", Data}, {"VLR_TOTAL", Valor}, {"NOME", Texto}});
    } else if (m_origem == oiReceita) {
        titulos = {QStringLiteral("Nº Receita"), QStringLiteral("Data Receita"), QStringLiteral("Cliente"),
                   QStringLiteral("Total")};
        Query q(
            m_conexao,
            QStringLiteral("select R.ID_OTICARECEITA, R.NUM_RECEITA, R.DT_RECEITA, R.ID_CLIENTE, "
                           "R.ID_VENDEDOR, CLI.NOME, coalesce(R.VLR_ARMACAO, 0) + coalesce(R.VLR_LENTE, 0) + "
                           "coalesce(R.VLR_LENTE2, 0) - coalesce(R.DESCONTO, 0) as TOTAL "
                           "from TB_OTICARECEITA R join TB_CLIENTE CLI on CLI.ID_CLIENTE = R.ID_CLIENTE "
                           "where coalesce(R.IMPORTADO, 'N') = 'N' and R.DT_RECEITA between :INI and :FIM "
                           "order by R.DT_RECEITA desc"));
        q.param(QStringLiteral("INI")).setDate(dtpInicial->date());
        q.param(QStringLiteral("FIM")).setDate(dtpFinal->date());
        carrega(q, "ID_OTICARECEITA", "ID_CLIENTE", "ID_VENDEDOR",
                {{"NUM_RECEITA", Texto}, {"DT_RECEITA", Data}, {"NOME", Texto}, {"TOTAL", Valor}});
    } else if (m_origem >= 0) {
        titulos = {QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Total"),
                   QStringLiteral("Cliente")};
    }
    DBGridOrigem->setColumnCount(titulos.isEmpty() ? 0 : titulos.size() + 1);
    if (!titulos.isEmpty()) {
        DBGridOrigem->setHorizontalHeaderLabels(QStringList{QStringLiteral("º")} + titulos);
        DBGridOrigem->setColumnWidth(0, 20);
        DBGridOrigem->horizontalHeader()->setSectionResizeMode(titulos.size(), QHeaderView::Stretch);
    }
    MostraLista();
}

void TFNFVendaImportacoes::MostraLista()
{
    // The search is a predicate over the rows loaded: the typed text never reaches the statement.
    const QString busca = MaskEditPesquisa->text().trimmed();
    DBGridOrigem->setRowCount(0);
    int r = 0;
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas[i];
        if (!busca.isEmpty() && !l.textos.join(QLatin1Char(' ')).contains(busca, Qt::CaseInsensitive))
            continue;
        if (m_filtrarDatas && l.data.isValid() && (l.data < dtpInicial->date() || l.data > dtpFinal->date()))
            continue;
        DBGridOrigem->insertRow(r);
        auto *marca = new QTableWidgetItem(l.marcado ? QStringLiteral("✓") : QString());
        marca->setData(Qt::UserRole, int(i));
        DBGridOrigem->setItem(r, 0, marca);
        for (int c = 0; c < l.textos.size(); ++c)
            DBGridOrigem->setItem(r, c + 1, new QTableWidgetItem(l.textos[c]));
        if (l.marcado)
            for (int c = 0; c <= l.textos.size(); ++c)
                DBGridOrigem->item(r, c)->setBackground(QColor(0xE8, 0xF0, 0xFF));
        ++r;
    }
    btnGravar->setEnabled(r > 0);
}

void TFNFVendaImportacoes::InverteMarcacao(int linha)
{
    if (linha < 0 || linha >= DBGridOrigem->rowCount())
        return;
    const int i = DBGridOrigem->item(linha, 0)->data(Qt::UserRole).toInt();
    // An invoice references one NF-e.
    if (m_origem == oiNFe && !m_linhas[size_t(i)].marcado && !Marcados().empty()) {
        shared::MostraMensagem(QStringLiteral("Para tipo NFe somente é permitido vincular um documento."),
                               platform::MessageKind::Information);
        return;
    }
    m_linhas[size_t(i)].marcado = !m_linhas[size_t(i)].marcado;
    MostraLista();
    DBGridOrigem->setCurrentCell(linha, 0);
}

std::vector<TDocumentoMarcado> TFNFVendaImportacoes::Marcados() const
{
    std::vector<TDocumentoMarcado> r;
    for (const Linha &l : m_linhas)
        if (l.marcado)
            r.push_back(l.doc);
    return r;
}

TOpcoesImportacao TFNFVendaImportacoes::Opcoes() const
{
    TOpcoesImportacao o;
    o.VincularXped = m_origem == oiDAV && chbxXped->isChecked();
    o.ImportarObservacoes = !chbxImportarObs->isHidden() && chbxImportarObs->isChecked();
    o.QtdeKit = FQtdeKit;
    return o;
}

void TFNFVendaImportacoes::btnGravarClick()
{
    if (Marcados().empty()) {
        shared::MostraMensagem(QStringLiteral("Nenhum documento selecionado!"),
                               platform::MessageKind::Information);
        return;
    }
    if (m_origem == oiDAV || m_origem == oiDAVOS) {
        // Orders of different customers, and several orders of which one has several payment forms.
        bool clientesDiferentes = false, formasMultiplas = false;
        int marcados = 0, clienteAnterior = 0;
        for (const Linha &l : m_linhas) {
            if (!l.marcado)
                continue;
            clientesDiferentes = clientesDiferentes || (marcados > 0 && l.doc.ID_CLIENTE != clienteAnterior);
            clienteAnterior = l.doc.ID_CLIENTE;
            formasMultiplas = formasMultiplas || l.formaPagto == 8;
            ++marcados;
        }
        if (clientesDiferentes &&
            shared::CaixaMensagem(QStringLiteral("Existem clientes diferentes para os documentos selecionados na "
                                                 "importação. Deseja continuar?"),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
                platform::AnswerYes)
            return;
        const bool dav = m_origem == oiDAV;
        if (marcados > 1 && formasMultiplas &&
            shared::CaixaMensagem(
                QStringLiteral("Para ") + (dav ? QStringLiteral("pedidos") : QStringLiteral("ordens de serviço")) +
                    QStringLiteral(" com formas de pagamento múltiplas, é crucial importar apenas ") +
                    (dav ? QStringLiteral("um pedido") : QStringLiteral("uma ordem de serviço")) +
                    QStringLiteral(" por documento. \nCaso contrário o parcelamento dos documentos será "
                                   "desconsiderado, e será necessário selecionar um novo.\nDeseja continuar com a "
                                   "importação?"),
                QStringLiteral("Atenção"), platform::MbYesNo | platform::MbDefButton2) != platform::AnswerYes)
            return;
    }
    if (m_origem == oiKit) {
        TformQtde prompt(this);
        const int resultado = executaQuantidade ? executaQuantidade(prompt) : prompt.exec();
        if (resultado != QDialog::Accepted)
            return;
        FQtdeKit = prompt.FQtde;
    }
    accept();
}

} // namespace tavil::backoffice::sale_imports
