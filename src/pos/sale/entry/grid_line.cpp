/*
 * Writes and reads the fixed-width text of one sale line. MontaLinhaCupom places the fields by
 * width and LeLinhaCupom cuts at the running sums of those widths, so the two must change
 * together. The kind of a line is not stored in it; especial and desconto recover it from the
 * description.
 */
#include "pos/sale/entry/grid_line.h"

#include "platform/core/format.h"

namespace tavil::pos {

namespace {

QString Campo(const QString &texto, int largura)
{
    // The cut is needed because leftJustified pads a short text but leaves a long one whole, which
    // would push the later columns to the right.
    return texto.left(largura).leftJustified(largura, u' ');
}

} // namespace

QString MontaLinhaCupom(const QString &sItem, const QString &sCodigo, const QString &sTotal,
                        const QString &sUnitario, const QString &sMedida, const QString &sQuantidade,
                        const QString &sDescricao)
{
    // Item "7" becomes "007"; an empty item, as on discount lines, becomes "000".
    return (QStringLiteral("000") + sItem).right(3) + Campo(sCodigo, 20) + Campo(sDescricao, 50) +
           Campo(sQuantidade, 10) + Campo(sMedida, 10) + Campo(sUnitario, 10) + Campo(sTotal, 10);
}

TLinhaCupom LeLinhaCupom(const QString &linha)
{
    TLinhaCupom l;
    l.item = linha.mid(0, 3).trimmed();
    l.codigo = linha.mid(3, 20).trimmed();
    l.descricao = linha.mid(23, 50).trimmed();
    l.quantidade = linha.mid(73, 10).trimmed();
    l.medida = linha.mid(83, 10).trimmed();
    l.unitario = linha.mid(93, 10).trimmed();
    l.total = linha.mid(103, 10).trimmed();
    return l;
}

bool TLinhaCupom::especial() const
{
    const QString d = descricao.toUpper();
    return d.contains(QStringLiteral("ACRÉSCIMO ")) || d.contains(QStringLiteral("DESCONTO ")) ||
           d.contains(QStringLiteral("CANCELADO "));
}

bool TLinhaCupom::desconto() const
{
    return descricao.toUpper().contains(QStringLiteral("DESCONTO "));
}

QString FormataNumero(platform::Currency valor, int casas)
{
    QString mascara = QStringLiteral("#,##0");
    if (casas > 0)
        mascara += u'.' + QString(casas, u'0');
    return platform::FormatFloat(mascara, valor.rounded(std::clamp(casas, 0, 4))).trimmed();
}

QString DescricaoCancelamento(const QString &numeroItem3)
{
    return QStringLiteral("Cancelado o item \"") + numeroItem3 + u'"';
}

} // namespace tavil::pos
