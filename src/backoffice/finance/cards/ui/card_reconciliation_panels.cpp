/*
 * Supplies the rows of the sales and receipts views and paints each as a two-line panel. The model
 * keeps a list of indexes into the engine's rows, rebuilt by filtra, and the delegate reads the
 * row through the model and picks the layout by the model's tab. Both layouts work inward from the
 * right edge: every text or mark drawn there returns its left edge, which becomes the limit for
 * the next, and the descriptive text gets what remains. AreasDoPainel gives the painter and click
 * handling the same rectangles.
 */
#include "backoffice/finance/cards/ui/card_reconciliation_panels.h"

#include <QPainter>

#include "backoffice/finance/cards/card_recon_panel.h"

namespace tavil::backoffice {

namespace {

// Pixel widths shared by the painting code and AreasDoPainel; changing one moves the drawing and
// the clickable area together.
constexpr int kLarguraStatus = 18;
constexpr int kLarguraMarca = 20;
constexpr int kLarguraTaxa = 110;
constexpr int kEspaco = 6;

// Padrao leaves the switch and yields the caller's colour, so ordinary text follows the palette of
// the view.
QColor cor(CorTexto c, const QColor &padrao)
{
    switch (c) {
    case CorTexto::Verde: return QColor(0x007A00);
    case CorTexto::Vermelho: return QColor(0xC00000);
    case CorTexto::Cinza: return QColor(0x808080);
    case CorTexto::Padrao: break;
    }
    return padrao;
}

// Writes `texto` right-aligned ending at `direita`; answers its left edge (the right edge itself when empty).
int textoADireita(QPainter *p, int direita, int topo, int altura, const QString &texto)
{
    if (texto.isEmpty())
        return direita;
    const int largura = p->fontMetrics().horizontalAdvance(texto);
    p->drawText(QRect(direita - largura, topo, largura, altura), Qt::AlignRight | Qt::AlignVCenter, texto);
    return direita - largura;
}

// A coloured mark sized to its text, ending at `direita`; answers its left edge.
int marca(QPainter *p, int direita, int topo, int altura, const QString &texto, const QColor &fundo, const QColor &frente)
{
    if (texto.isEmpty())
        return direita;
    // The two extra pixels leave one on each side of the text inside the filled box.
    const int largura = p->fontMetrics().horizontalAdvance(texto) + 2;
    const QRect r(direita - largura, topo + 1, largura, altura - 2);
    p->fillRect(r, fundo);
    // The pen stays in this colour on return, so callers set their own pen again before drawing
    // plain text.
    p->setPen(frente);
    p->drawText(r, Qt::AlignCenter, texto);
    return r.left();
}

// Draws left-aligned text between two edges, shortened with an ellipsis when too wide. When the
// items on the right have used up the space, it draws nothing.
void texto(QPainter *p, int esquerda, int direita, int topo, int altura, const QString &t)
{
    if (direita <= esquerda || t.isEmpty())
        return;
    const QString cabe = p->fontMetrics().elidedText(t, Qt::ElideRight, direita - esquerda);
    p->drawText(QRect(esquerda, topo, direita - esquerda, altura), Qt::AlignLeft | Qt::AlignVCenter, cabe);
}

void pintaStatus(QPainter *p, const QRect &area, int status, const QStyleOptionViewItem &opt)
{
    // A negative code means the status has no colour of its own, and the strip takes the palette's
    // button colour.
    const int c = CorStatus(status);
    p->fillRect(area, c < 0 ? opt.palette.button().color() : QColor::fromRgb(QRgb(c)));
}

} // namespace

ModeloConciliacaoCartao::ModeloConciliacaoCartao(MotorConciliacaoCartao &motor, AbaConciliacao aba, QObject *parent)
    : QAbstractListModel(parent), m_motor(motor), m_aba(aba)
{
}

// The list is replaced between the begin and end of a reset, so attached views drop their old
// indexes. Run it again whenever the engine's rows change, since linha uses the stored positions
// without a bounds check.
void ModeloConciliacaoCartao::filtra()
{
    beginResetModel();
    m_indices = m_motor.FiltroAba(m_aba, false);
    endResetModel();
}

int ModeloConciliacaoCartao::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent answers zero.
    return parent.isValid() ? 0 : int(m_indices.size());
}

QVariant ModeloConciliacaoCartao::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.row() < m_indices.size())
        return linha(index.row()).HISTORICO;
    return {};
}

// For a panel of 600 by 40 at the origin the inner area is 598 by 38 from (1,1). The status strip
// starts at x 1, the check box area at 21, and the fee area at 598 - 6 - 110 = 482 on the lower
// half, from y 20. For sales the last two stay null rectangles, which contain no point.
AreasPainel AreasDoPainel(const QRect &painel, AbaConciliacao aba)
{
    const QRect area = painel.adjusted(1, 1, -1, -1);
    AreasPainel a;
    a.status = QRect(area.left(), area.top(), kLarguraStatus, area.height());
    if (aba == AbaConciliacao::Recebimentos) {
        a.marca = QRect(area.left() + kLarguraStatus + 2, area.top(), kLarguraMarca, area.height());
        a.taxa = QRect(area.right() - kEspaco - kLarguraTaxa, area.top() + area.height() / 2, kLarguraTaxa,
                       area.height() / 2);
    }
    return a;
}

PainelConciliacao::PainelConciliacao(ModeloConciliacaoCartao *modelo, QObject *parent)
    : QStyledItemDelegate(parent), m_modelo(modelo)
{
}

QSize PainelConciliacao::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return {600, kAlturaPainel}; }

void PainelConciliacao::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    // Must come before linha, which indexes the list unchecked.
    if (index.row() >= m_modelo->rowCount())
        return;
    const LinhaConciliacaoCartao &r = m_modelo->linha(index.row());
    // The view's painter goes on to other rows, so the pen and font changes made below are undone
    // by the restore.
    p->save();
    const QRect area = opt.rect.adjusted(1, 1, -1, -1);
    p->fillRect(area, (opt.state & QStyle::State_Selected) ? QColor(0xDDE8F5) : QColor(Qt::white));
    p->setPen(QColor(0xA0A0A0));
    p->drawRect(area);
    if (m_modelo->aba() == AbaConciliacao::Vendas)
        pintaVenda(p, opt, r);
    else
        pintaRecebimento(p, opt, r);
    p->restore();
}

// fim1 and fim2 are the free right edges of the upper and lower lines. They shrink as items are
// placed, so the order of the calls decides the order on screen from right to left.
void PainelConciliacao::pintaVenda(QPainter *p, const QStyleOptionViewItem &opt, const LinhaConciliacaoCartao &r) const
{
    const PainelVenda v = ConteudoPainelVenda(r, m_modelo->motor().estado());
    const AreasPainel a = AreasDoPainel(opt.rect, AbaConciliacao::Vendas);
    pintaStatus(p, a.status, v.status, opt);
    const QRect area = opt.rect.adjusted(1, 1, -1, -1);
    const int meia = area.height() / 2, l1 = area.top(), l2 = area.top() + meia;
    const int esquerda = a.status.right() + kEspaco, direita = area.right() - kEspaco;
    const QColor padrao = opt.palette.text().color();
    QFont negrito = opt.font;
    negrito.setBold(true);
    p->setFont(negrito);
    p->setPen(cor(v.corValor, padrao));
    // The gap is taken off after the text: with the right limit at 592 and a value 50 pixels wide,
    // the next item must end at 536.
    int fim1 = textoADireita(p, direita, l1, meia, v.valor) - kEspaco;
    p->setFont(opt.font);
    // "Cancelada" (system) on the first line; the acquirer's mark beside it, or on the second line
    if (v.canceladaSistema)
        fim1 = marca(p, fim1, l1, meia, QStringLiteral(" Cancelada "), QColor(0xC00000), Qt::white) - kEspaco;
    int fim2 = direita;
    p->setPen(padrao);
    fim2 = textoADireita(p, fim2, l2, meia, v.hora) - kEspaco;
    if (!v.cancelamentoStone.isEmpty()) {
        // Grey marks a cancellation that came after payment, orange the others.
        const QColor fundo = CanceladaAposPagamento(r, m_modelo->motor().estado()) ? QColor(0x909090) : QColor(0xE07000);
        if (v.canceladaSistema)
            fim2 = marca(p, fim2, l2, meia, v.cancelamentoStone, fundo, Qt::white) - kEspaco;
        else
            fim1 = marca(p, fim1, l1, meia, v.cancelamentoStone, fundo, Qt::white) - kEspaco;
    }
    p->setPen(padrao);
    p->setFont(negrito);
    // Drawn once the marks are placed, because only then is fim1 the true limit for the
    // description.
    texto(p, esquerda, fim1, l1, meia, v.descricao);
    p->setFont(opt.font);
    // Measured in the normal font set just above; measuring while the bold font is active would
    // misplace the instalment text that follows.
    const int larguraId = p->fontMetrics().horizontalAdvance(v.identificacao);
    texto(p, esquerda, std::min(fim2, esquerda + larguraId), l2, meia, v.identificacao);
    // An identification 80 pixels wide starting at x 24 puts the instalments at 110; an empty one
    // leaves them at 24, without a gap.
    const int inicioParc = esquerda + (larguraId > 0 ? larguraId + kEspaco : 0);
    fim2 = textoADireita(p, fim2, l2, meia, v.vencimento) - kEspaco;
    texto(p, inicioParc, fim2, l2, meia, v.parcelamento);
}

// Uses the same right-to-left layout as pintaVenda, but the fee keeps a fixed area on the lower
// line so that it stays clickable.
void PainelConciliacao::pintaRecebimento(QPainter *p, const QStyleOptionViewItem &opt,
                                         const LinhaConciliacaoCartao &r) const
{
    const PainelRecebimento v = ConteudoPainelRecebimento(r, m_modelo->motor().estado());
    const AreasPainel a = AreasDoPainel(opt.rect, AbaConciliacao::Recebimentos);
    pintaStatus(p, a.status, v.status, opt);
    const QRect area = opt.rect.adjusted(1, 1, -1, -1);
    const int meia = area.height() / 2, l1 = area.top(), l2 = area.top() + meia;
    const QColor padrao = opt.palette.text().color();
    // the write-off check box
    const QRect caixa(a.marca.left() + 3, a.marca.center().y() - 7, 14, 14);
    p->setPen(padrao);
    p->drawRect(caixa);
    if (r.MARCADO_BX == QLatin1String("S"))
        p->drawText(caixa, Qt::AlignCenter, QStringLiteral("X"));
    const int esquerda = a.marca.right() + kEspaco, direita = area.right() - kEspaco;
    QFont negrito = opt.font;
    negrito.setBold(true);
    p->setFont(negrito);
    p->setPen(cor(v.corValor, padrao));
    int fim1 = textoADireita(p, direita, l1, meia, v.valor) - kEspaco;
    p->setFont(opt.font);
    // marca returns the edge unchanged for an empty text, so the gap is subtracted only when
    // something was drawn; absent marks leave no hole between their neighbours.
    fim1 = marca(p, fim1, l1, meia, v.cancelamento, QColor(0xC00000), Qt::white) - (v.cancelamento.isEmpty() ? 0 : kEspaco);
    if (v.baixada)
        fim1 = marca(p, fim1, l1, meia, QStringLiteral(" Baixada "), QColor(0x008000), Qt::white) - kEspaco;
    fim1 = marca(p, fim1, l1, meia, v.antecipacao, QColor(0x0050C0), Qt::white) - (v.antecipacao.isEmpty() ? 0 : kEspaco);
    p->setPen(padrao);
    p->setFont(negrito);
    texto(p, esquerda, fim1, l1, meia, v.descricao);
    p->setFont(opt.font);
    // second line: issue date, identification, bank ... net received, fee
    p->setPen(cor(v.corTaxa, padrao));
    // Ends at the right of the same rectangle that AreasDoPainel reports for the fee, which keeps
    // the text over its click area.
    textoADireita(p, a.taxa.right(), l2, meia, v.taxa);
    p->setPen(cor(v.corLiquido, padrao));
    // Anchored to the left of the fee area, not to the fee text, so net values line up from row to
    // row whatever the fee's width.
    const int fimLiquido = textoADireita(p, a.taxa.left() - kEspaco, l2, meia, v.liquido) - kEspaco;
    p->setPen(padrao);
    const QString inicio = v.emissao + QStringLiteral("  ") + v.identificacao;
    const int larguraInicio = p->fontMetrics().horizontalAdvance(inicio);
    texto(p, esquerda, fimLiquido, l2, meia, inicio);
    // Starts after the full width of the opening text. If that text had to be shortened, this
    // start lies past the limit and texto skips the bank.
    texto(p, esquerda + larguraInicio + kEspaco, fimLiquido, l2, meia, v.banco);
}

} // namespace tavil::backoffice
