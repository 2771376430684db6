#include "backoffice/finance/cards/ui/card_reconciliation_form.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "backoffice/finance/cards/card_recon_actions.h"
#include "backoffice/finance/cards/card_recon_download.h"
#include "backoffice/finance/cards/card_recon_panel.h"
#include "platform/core/format.h"
#include "shared/payments/acquirer/stone_conciliacao.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/webhooks_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using shared::acquirer::TConst_Stone;
using shared::acquirer::TStone_Conciliacao;
using shared::acquirer::TStone_ExtratoAgenda;

namespace {

constexpr int kAlturaPainel = 58;
constexpr int kLarguraStatus = 22;
constexpr int kLarguraMarca = 22;

QString valor(platform::Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); }
QString dm(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

void info(const QString &texto) { shared::MostraMensagem(texto, platform::MessageKind::Information); }

} // namespace

// The rows of the visible view (indexes into the engine's rows).
class ModeloConciliacaoCartao : public QAbstractListModel
{
public:
    explicit ModeloConciliacaoCartao(MotorConciliacaoCartao &m, QObject *parent) : QAbstractListModel(parent), m_motor(m) {}
    void filtra(AbaConciliacao aba)
    {
        beginResetModel();
        m_aba = aba;
        m_indices = m_motor.FiltroAba(aba, false);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_indices.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid())
            return linha(index.row()).HISTORICO;
        return {};
    }
    LinhaConciliacaoCartao &linha(int visivel) const { return m_motor.linhas()[m_indices[visivel]]; }
    AbaConciliacao aba() const { return m_aba; }
    const MotorConciliacaoCartao &motor() const { return m_motor; }
    void atualizaLinha(int visivel) { Q_EMIT dataChanged(index(visivel), index(visivel)); }

private:
    MotorConciliacaoCartao &m_motor;
    AbaConciliacao m_aba = AbaConciliacao::Vendas;
    QList<int> m_indices;
};

namespace {

// One row as a panel: the status colour on the left, the history, document, instalment and brand, the
// system's and the acquirer's values and dates; on receipts the write-off mark on the right.
class PainelConciliacao : public QStyledItemDelegate
{
public:
    PainelConciliacao(ModeloConciliacaoCartao *modelo, QObject *parent) : QStyledItemDelegate(parent), m_modelo(modelo) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {600, kAlturaPainel}; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        const LinhaConciliacaoCartao &r = m_modelo->linha(index.row());
        const bool recebimento = m_modelo->aba() == AbaConciliacao::Recebimentos;
        const int status = recebimento ? r.STATUS_CONCIL_BAIXA : r.STATUS_CONCILIACAO;
        p->save();
        const QRect area = opt.rect.adjusted(1, 1, -1, -1);
        const bool cinza = r.BCANCELADA || r.ADM_CANCELADA;
        p->fillRect(area, (opt.state & QStyle::State_Selected) ? QColor(0xDDE8F5) : (cinza ? QColor(0xE6E6E6) : Qt::white));
        p->setPen(QColor(0xA0A0A0));
        p->drawRect(area);
        const int cor = CorStatus(status);
        p->fillRect(QRect(area.left(), area.top(), kLarguraStatus, area.height()), cor < 0 ? opt.palette.button().color() : QColor::fromRgb(QRgb(cor)));
        p->setPen(cinza ? QColor(0x808080) : Qt::black);
        const int x = area.left() + kLarguraStatus + 6;
        const int largura = area.width() - kLarguraStatus - (recebimento ? kLarguraMarca : 0) - 12;
        QString topo = r.HISTORICO;
        if (!r.DOCUMENTO.isEmpty())
            topo += QStringLiteral("  Doc. ") + r.DOCUMENTO;
        if (!r.BANDEIRA.isEmpty())
            topo += QStringLiteral("  ") + r.BANDEIRA;
        if (!r.PARCELAMENTO.isEmpty())
            topo += QStringLiteral("  ") + r.PARCELAMENTO;
        QFont negrito = opt.font;
        negrito.setBold(true);
        p->setFont(negrito);
        p->drawText(QRect(x, area.top() + 2, largura, 18), Qt::AlignLeft | Qt::AlignVCenter, topo);
        p->setFont(opt.font);
        const EstadoConciliacaoDia e = m_modelo->motor().estado();
        QString tavil = r.vinculada()
                            ? QStringLiteral("Tavil: %1  emissão %2  vencto %3").arg(valor(r.VLR_PAGTO), dm(r.DT_EMISSAO), dm(r.DT_VENCTO))
                            : QStringLiteral("Tavil: sem conta");
        const QString id = MontaTextoIdentificacao(r);
        if (!id.isEmpty())
            tavil += QStringLiteral("   ") + id;
        QString stone;
        if (recebimento) {
            if (r.ADM_VLR_LIQ_RECEB != platform::Currency() && !r.ADM_CANCELADA)
                stone = RotuloPagoAdm(e) + valor(ValorLiquidoRecebido(r)) + QStringLiteral("  Taxa: ") + valor(ValorTaxa(r));
            if (!r.BANCO_BX_COD.isEmpty())
                stone += QStringLiteral("  ") + TextoBancoPagamento(r);
        } else {
            stone = QStringLiteral("Stone: %1").arg(valor(r.ADM_VLR_PARCELA));
            if (r.ADM_DT_VENCTO.isValid())
                stone += QStringLiteral("  Prev. Adm: ") + dm(r.ADM_DT_VENCTO);
        }
        p->drawText(QRect(x, area.top() + 20, largura, 16), Qt::AlignLeft | Qt::AlignVCenter, tavil);
        p->drawText(QRect(x, area.top() + 37, largura, 16), Qt::AlignLeft | Qt::AlignVCenter, stone);
        // The marks on the right: cancellation, advance, written off.
        QStringList marcas;
        const QString canc = recebimento ? TextoCancelamentoRecebimento(r, e) : TextoCancelamentoVenda(r, e);
        if (!canc.isEmpty())
            marcas << canc;
        if (recebimento && !TextoAntecipacao(r).isEmpty())
            marcas << TextoAntecipacao(r);
        if (recebimento && !r.BCANCELADA && r.DT_BAIXA.isValid())
            marcas << QStringLiteral(" Baixada ");
        const QRect areaMarcas(x, area.top() + 2, largura, 18);
        p->setPen(CanceladaAposPagamento(r, e) ? QColor(0x808080) : QColor(0xB00000));
        p->drawText(areaMarcas, Qt::AlignRight | Qt::AlignVCenter, marcas.join(QStringLiteral(" ")));
        if (recebimento) {
            const QRect marca(area.right() - kLarguraMarca + 3, area.top() + (area.height() - 14) / 2, 14, 14);
            p->setPen(Qt::black);
            p->drawRect(marca);
            if (r.MARCADO_BX == QLatin1String("S"))
                p->drawText(marca, Qt::AlignCenter, QStringLiteral("X"));
        }
        p->restore();
    }

private:
    ModeloConciliacaoCartao *m_modelo;
};

QPushButton *naoDisponivel(QPushButton *b)
{
    b->setEnabled(false);
    b->setToolTip(shared::kTextoNaoDisponivel);
    return b;
}

} // namespace

TFormConciliacaoCartao::TFormConciliacaoCartao(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_motor(std::make_unique<MotorConciliacaoCartao>(conexao))
{
    setObjectName(QStringLiteral("FormConciliacaoCartao"));
    setWindowTitle(QStringLiteral("Conciliação com Administradora de Cartão"));
    resize(1000, 640);
    m_modelo = new ModeloConciliacaoCartao(*m_motor, this);
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    comboAdministradora = new QComboBox(this);
    comboAdministradora->setObjectName(QStringLiteral("comboAdministradora"));
    comboAdministradora->addItem(QStringLiteral("Stone"));
    dtpDiaDownload = new QDateEdit(this);
    dtpDiaDownload->setObjectName(QStringLiteral("dtpDiaDownload"));
    dtpDiaDownload->setCalendarPopup(true);
    dtpDiaDownload->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    dtpDiaDownload->setDisplayFormat(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    BitBtnDownload = botao("BitBtnDownload", QString::fromUtf8(kCaptionDownload));
    BitBtnVendas = botao("BitBtnVendas", QStringLiteral("Vendas realizadas"));
    BitBtnRecebimentos = botao("BitBtnRecebimentos", QStringLiteral("Recebimentos"));
    BitBtnFuturos = naoDisponivel(botao("BitBtnFuturos", QStringLiteral("A Receber")));
    BitBtnBaixar = naoDisponivel(botao("BitBtnBaixar", QStringLiteral("Baixar contas marcadas")));
    BitBtnAlterar = botao("BitBtnAlterar", QStringLiteral("Alterar"));
    BitBtnCancelar = naoDisponivel(botao("BitBtnCancelar", QStringLiteral("Cancelar conta")));
    BitBtnIncluir = naoDisponivel(botao("BitBtnIncluir", QString::fromUtf8(kCaptionIncluirConta)));
    const auto grade = [this](const char *nome) {
        auto *g = new QListView(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setModel(m_modelo);
        g->setItemDelegate(new PainelConciliacao(m_modelo, g));
        g->setUniformItemSizes(true);
        g->viewport()->installEventFilter(this);
        g->installEventFilter(this);
        return g;
    };
    DBCtrlGrid1 = grade("DBCtrlGrid1");
    DBCtrlGrid2 = grade("DBCtrlGrid2");
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    QStringList legenda;
    for (int s = 0; s <= kDivergente; ++s)
        legenda << QStringLiteral("<span style='background:#%1'>&nbsp;&nbsp;&nbsp;</span> %2")
                       .arg(CorStatus(s), 6, 16, QLatin1Char('0'))
                       .arg(TextoStatus(s).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toHtmlEscaped());
    lblLegenda = new QLabel(legenda.join(QStringLiteral("<br>")), this);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegenda->setWordWrap(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(comboAdministradora);
    topo->addWidget(dtpDiaDownload, 1);
    topo->addWidget(BitBtnDownload);
    auto *abas = new QHBoxLayout;
    for (QPushButton *b : {BitBtnVendas, BitBtnRecebimentos, BitBtnFuturos})
        abas->addWidget(b);
    abas->addStretch();
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnBaixar, BitBtnAlterar, BitBtnCancelar, BitBtnIncluir})
        acoes->addWidget(b);
    acoes->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(abas);
    raiz->addWidget(DBCtrlGrid1, 1);
    raiz->addWidget(DBCtrlGrid2, 1);
    raiz->addWidget(lblTotais);
    raiz->addLayout(acoes);
    raiz->addWidget(lblLegenda);

    DBCtrlGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("Marcar todas"), DBCtrlGrid2);
    marcar->setObjectName(QStringLiteral("Marcartodas1"));
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar todas"), DBCtrlGrid2);
    desmarcar->setObjectName(QStringLiteral("Desmarcartodas1"));
    DBCtrlGrid2->addActions({marcar, desmarcar});
    connect(marcar, &QAction::triggered, this, &TFormConciliacaoCartao::Marcartodas1Click);
    connect(desmarcar, &QAction::triggered, this, &TFormConciliacaoCartao::Desmarcartodas1Click);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnAlterarClick);
    for (QListView *g : {DBCtrlGrid1, DBCtrlGrid2})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaBotoes(); });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { atualizaBotoes(); });
    connect(BitBtnDownload, &QPushButton::clicked, this, &TFormConciliacaoCartao::BitBtnDownloadClick);
    connect(BitBtnVendas, &QPushButton::clicked, this, [this] { MostraAba(AbaConciliacao::Vendas); });
    connect(BitBtnRecebimentos, &QPushButton::clicked, this, [this] { MostraAba(AbaConciliacao::Recebimentos); });
    connect(dtpDiaDownload, &QDateEdit::editingFinished, this, [this] {
        m_motor->FRefazerConciliacao = false;
        CarregaDia(false);
        if (m_motor->dtUltimoDia_Conciliado.isValid() && dtpDiaDownload->date() <= m_motor->dtUltimoDia_Conciliado
            && ConciliaArquivo(false) && m_motor->FRefazerConciliacao) {
            CarregaDia(true);
            ConciliaArquivo(false);
        }
    });
}

// The picker loses the focus while the window closes: its reload must not reach the engine being freed.
TFormConciliacaoCartao::~TFormConciliacaoCartao() { dtpDiaDownload->disconnect(this); }

void TFormConciliacaoCartao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormConciliacaoCartao::FormShow()
{
    m_motor->hoje = relogio().date();
    m_motor->dtDiaCarregado = QDate();
    m_motor->dtDia_Conciliando = QDate();
    m_motor->LeDiasConciliados();
    dtpDiaDownload->setDate(m_motor->DefineDiaInicial());
    CarregaDia(false);
    MostraAba(AbaConciliacao::Vendas);
    dtpDiaDownload->setFocus();
}

void TFormConciliacaoCartao::CarregaDia(bool forcar)
{
    m_motor->hoje = relogio().date();
    m_motor->CarregaDia(comboAdministradora->currentText(), forcar, dtpDiaDownload->date());
    m_modelo->filtra(m_aba);
    atualizaTotais();
}

QListView *TFormConciliacaoCartao::gradeVisivel() const
{
    return m_aba == AbaConciliacao::Vendas ? DBCtrlGrid1 : DBCtrlGrid2;
}

void TFormConciliacaoCartao::MostraAba(AbaConciliacao aba)
{
    m_aba = aba;
    DBCtrlGrid1->setVisible(aba == AbaConciliacao::Vendas);
    DBCtrlGrid2->setVisible(aba == AbaConciliacao::Recebimentos);
    for (QPushButton *b : {BitBtnVendas, BitBtnRecebimentos}) {
        QFont f = b->font();
        f.setBold((b == BitBtnVendas) == (aba == AbaConciliacao::Vendas));
        b->setFont(f);
    }
    m_modelo->filtra(aba);
    atualizaTotais();
    gradeVisivel()->setFocus();
    if (m_modelo->rowCount() > 0)
        gradeVisivel()->setCurrentIndex(m_modelo->index(0));
}

int TFormConciliacaoCartao::linhaAtual() const
{
    const QModelIndex i = gradeVisivel()->currentIndex();
    return i.isValid() && i.row() < m_modelo->rowCount() ? i.row() : -1;
}

void TFormConciliacaoCartao::atualizaBotoes()
{
    const int linha = linhaAtual();
    BitBtnAlterar->setEnabled(m_aba == AbaConciliacao::Vendas && linha >= 0
                              && PodeAlterar(m_modelo->linha(linha), m_motor->dtDiaCarregado));
}

void TFormConciliacaoCartao::BitBtnAlterarClick()
{
    const int linha = linhaAtual();
    if (m_aba != AbaConciliacao::Vendas || linha < 0)
        return;
    const LinhaConciliacaoCartao r = m_modelo->linha(linha);
    if (!r.vinculada() || r.STATUS_CONCILIACAO != kDivergente)
        return;
    const QString lista = ListaAlteracoes(r);
    if (lista.isEmpty()) {
        const QString situacao = MensagemSoSituacao(r);
        if (!situacao.isEmpty())
            info(situacao);
        return;
    }
    if (shared::CaixaMensagem(QStringLiteral("Serão alterados os seguintes dados conforme retornado pela Stone:\r\n") + lista
                                  + QStringLiteral("\r\n\r\nConfirma as alterações?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
        != platform::AnswerYes)
        return;
    QString erro;
    if (!GravaAlteracaoConta(m_motor->conexao(), r, m_motor->build, m_motor->idFuncionario, &erro)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") + erro, platform::MessageKind::Error);
        return;
    }
    CarregaDia(true);
    ConciliaArquivo(false);
}

void TFormConciliacaoCartao::atualizaTotais()
{
    platform::Currency tavil, stone, liquido;
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const LinhaConciliacaoCartao &r = m_modelo->linha(i);
        tavil += r.VLR_PAGTO;
        stone += r.ADM_VLR_PARCELA;
        liquido += ValorLiquidoRecebido(r);
    }
    lblTotais->setText(QStringLiteral("Contas: %1    Total Tavil: %2    Total Stone: %3    Líquido Stone: %4")
                           .arg(m_modelo->rowCount())
                           .arg(valor(tavil), valor(stone), valor(liquido)));
}

void TFormConciliacaoCartao::ClicaStatus(int linhaVisivel)
{
    if (linhaVisivel < 0 || linhaVisivel >= m_modelo->rowCount())
        return;
    const QString texto = ExibeDivergencias(m_modelo->linha(linhaVisivel),
                                            m_aba == AbaConciliacao::Vendas ? CampoStatus::Venda : CampoStatus::Baixa,
                                            m_motor->estado());
    if (!texto.isEmpty())
        info(texto);
}

void TFormConciliacaoCartao::AlternaMarca(int linhaVisivel)
{
    if (m_aba != AbaConciliacao::Recebimentos || linhaVisivel < 0 || linhaVisivel >= m_modelo->rowCount())
        return;
    LinhaConciliacaoCartao &r = m_modelo->linha(linhaVisivel);
    if (r.MARCADO_BX == QLatin1String("S")) {
        r.MARCADO_BX = QStringLiteral("N");
    } else {
        m_motor->hoje = relogio().date();
        const ResultadoPodeBaixar pode = PodeBaixar(r, m_motor->estado());
        if (!pode.pode) {
            r.MARCADO_BX = QStringLiteral("N");
            m_modelo->atualizaLinha(linhaVisivel);
            info(pode.motivo);
            return;
        }
        r.MARCADO_BX = QStringLiteral("S");
    }
    m_modelo->atualizaLinha(linhaVisivel);
}

void TFormConciliacaoCartao::Marcartodas1Click()
{
    if (m_aba != AbaConciliacao::Recebimentos)
        return;
    QList<LinhaConciliacaoCartao *> linhas;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        linhas << &m_modelo->linha(i);
    m_motor->hoje = relogio().date();
    const QString mensagem = MarcaTodas(linhas, m_motor->estado());
    DBCtrlGrid2->viewport()->update();
    if (!mensagem.isEmpty())
        info(mensagem);
}

void TFormConciliacaoCartao::Desmarcartodas1Click()
{
    for (LinhaConciliacaoCartao &r : m_motor->linhas())
        r.MARCADO_BX = QStringLiteral("N");
    DBCtrlGrid2->viewport()->update();
}

bool TFormConciliacaoCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    for (QListView *g : {DBCtrlGrid1, DBCtrlGrid2}) {
        if (objeto == g->viewport() && evento->type() == QEvent::MouseButtonRelease) {
            const QPoint pos = static_cast<QMouseEvent *>(evento)->position().toPoint();
            const QModelIndex idx = g->indexAt(pos);
            if (!idx.isValid())
                return false;
            const QRect r = g->visualRect(idx);
            if (pos.x() < r.left() + kLarguraStatus)
                ClicaStatus(idx.row());
            else if (g == DBCtrlGrid2 && pos.x() > r.right() - kLarguraMarca)
                AlternaMarca(idx.row());
            return false;
        }
        if (objeto == g && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            const int linha = g->currentIndex().row();
            if (tecla == Qt::Key_Space && g == DBCtrlGrid2) {
                AlternaMarca(linha);
                return true;
            }
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ClicaStatus(linha);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TFormConciliacaoCartao::ConciliaArquivo(bool mostraMensagem)
{
    const QString arquivo = TStone_Conciliacao::NomeArquivoXML(dtpDiaDownload->date());
    if (comboAdministradora->currentText().toLower() != QLatin1String("stone") || !QFile::exists(arquivo))
        return false;
    TStone_ExtratoAgenda extrato;
    extrato.LerXML(arquivo);
    m_motor->hoje = relogio().date();
    ResultadoConciliacao resultado = ResultadoConciliacao::OutraData;
    try {
        resultado = m_motor->ConciliaDia(extrato, comboAdministradora->currentText());
    } catch (...) {
        CarregaDia(true);
        throw;
    }
    if (!m_motor->avisoVinculo.isEmpty())
        info(m_motor->avisoVinculo);
    CarregaDia(true);
    if (mostraMensagem && resultado != ResultadoConciliacao::OutraData)
        info(m_motor->MensagemConciliacao(resultado));
    return true;
}

void TFormConciliacaoCartao::BitBtnDownloadClick()
{
    const QDate dia = dtpDiaDownload->date();
    const VerificacaoDownload seq = VerificaSequenciaDownload(comboAdministradora->currentText(), dia,
                                                              m_motor->dtPrimeira_Conciliacao, m_motor->dtUltimoDia_Conciliado);
    if (seq.tipo == VerificacaoDownload::FocoAdministradora) {
        info(seq.mensagem);
        comboAdministradora->setFocus();
        return;
    }
    const QString codigo = shared::LeParametro(m_motor->conexao(), TConst_Stone::PARAM_StoneCode()).trimmed();
    if (codigo.isEmpty()) {
        shared::CaixaMensagem(QStringLiteral("A integração Stone não está configurada."), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconWarning);
        return;
    }
    if (seq.tipo == VerificacaoDownload::ConfirmaPrimeiroDia
        && shared::CaixaMensagem(seq.mensagem, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
               != platform::AnswerYes)
        return;
    if (seq.tipo == VerificacaoDownload::Recusado) {
        info(seq.mensagem);
        if (seq.diaSugerido.isValid())
            dtpDiaDownload->setDate(seq.diaSugerido);
        dtpDiaDownload->setFocus();
        return;
    }
    if (!BitBtnDownload->isEnabled())
        return;
    BitBtnDownload->setEnabled(false);
    struct Reativa { QPushButton *b; ~Reativa() { b->setEnabled(true); } } reativa{BitBtnDownload};
    TStone_Conciliacao cliente(codigo);
    const auto cauda = [&cliente] {
        QString t;
        if (TConst_Stone::Provavel_SemInternet(cliente.ErrorMessage()))
            t += TConst_Stone::Msg_SemInternet(true) + QStringLiteral("\r\n");
        return t + QStringLiteral("\r\n") + TConst_Stone::Msg_RespostaStone() + cliente.ErrorMessage();
    };
    const auto acesso = cliente.ConsultarConcessaoAcesso(relogio().date());
    if (!acesso) {
        info(QStringLiteral("Não foi possível consultar os dados na Stone.\r\n") + cauda());
        DBCtrlGrid1->setFocus();
        return;
    }
    if (acesso->CurrentAccessStatus != QLatin1String("Allowed")) {
        if (shared::CaixaMensagem(QStringLiteral("O Tavil não tem permissão para acessar os seus dados\r\nna Stone e "
                                                 "realizar a conciliação.\r\nDeseja conceder acesso ao Tavil agora?"),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
            != platform::AnswerYes)
            return;
        const auto concessao = cliente.ConcessaoAcesso();
        if (concessao != shared::acquirer::tretAcesso_Autorizado) {
            info(concessao == shared::acquirer::tretAcesso_EMail
                     ? QStringLiteral("Um e-mail foi enviado pela Stone.\r\nAcesse a conta do e-mail cadastrado na Stone "
                                      "para dar permissão ao Tavil .")
                     : QStringLiteral("Não foi possível conceder acesso ao Tavil.\r\n") + cauda());
            DBCtrlGrid1->setFocus();
            return;
        }
    }
    const VerificacaoDownload disp = VerificaDisponibilidadeArquivo(dia, relogio(), TStone_Conciliacao::HoraDispon_Arquivo(),
                                                                   TStone_Conciliacao::Msg_HoraDispon());
    if (disp.tipo != VerificacaoDownload::Permitido) {
        info(disp.mensagem);
        dtpDiaDownload->setFocus();
        return;
    }
    const QString arquivo = TStone_Conciliacao::NomeArquivoXML(dia);
    const auto baixa = [&]() {
        bool ok = cliente.ExtratoAgenda(dia);
        if (!ok && cliente.ErrorMessage().toLower().contains(QLatin1String("temporary redirect"))) {
            const QString xml = shared::acquirer::TWebhooks_Manager().ExtratoAgenda(codigo, dia);
            if (!xml.isEmpty())
                ok = TStone_Conciliacao::SalvarXML(dia, xml);
        }
        if (!ok)
            info(QStringLiteral("Não foi possível baixar o arquivo do dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(".\r\n") + cauda());
        return ok;
    };
    if (!QFile::exists(arquivo) && !baixa())
        return;
    {
        TStone_ExtratoAgenda extrato;
        extrato.LerXML(arquivo);
        if (extrato.Header.ReferenceDate != dia) {
            info(QStringLiteral("A data do movimento do arquivo não confere com a data informada para conciliação.\r\n\r\n"
                                "O Tavil tentará fazer download do arquivo na Stone novamente."));
            if (!baixa())
                return;
        }
    }
    CarregaDia(true);
    ConciliaArquivo(true);
}

} // namespace tavil::backoffice
