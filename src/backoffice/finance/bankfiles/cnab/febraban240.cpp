/*
 * Lays down the columns that 240-column records share, leaving the caller to fill the rest. The
 * three frame functions return a new record with its first columns set, and the other two complete
 * a segment record passed by reference.
 */
#include "backoffice/finance/bankfiles/cnab/febraban240.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

// Fills columns 1 to 17; the caller continues at 18.
TRegistroFixo Moldura240(const QString &banco, const QString &lote, const QString &tipo)
{
    TRegistroFixo r(240);
    r.campo(1, 3, banco).campo(4, 4, lote).campo(8, 1, tipo).campo(9, 9, Brancos(9));
    return r;
}

// Stops at column 8, so the caller continues at 9.
TRegistroFixo MolduraHeaderLote240(const QString &banco)
{
    TRegistroFixo r(240);
    r.campo(1, 3, banco).campo(4, 4, u"0001"_s).campo(8, 1, u"1"_s);
    return r;
}

TRegistroFixo MolduraSegmento240(const QString &banco, const QString &sequencia, const QString &letra,
                                 const QString &movimento)
{
    TRegistroFixo r(240);
    r.campo(1, 3, banco).campo(4, 4, u"0001"_s).campo(8, 1, u"3"_s).campo(9, 5, sequencia);
    r.campo(14, 1, letra).campo(15, 1, u" "_s).campo(16, 2, movimento);
    return r;
}

// Covers columns 154 to 240, the end of the record; columns 18 to 153 stay with the caller.
void AvalistaSegmentoQ240(TRegistroFixo &r, const TAvalista240 &a)
{
    r.campo(154, 1, a.Inscricao).campo(155, 15, a.Documento).campo(170, 40, a.Nome);
    r.campo(210, 3, a.BancoCorrespondente)
        .campo(213, 20, a.NossoNumeroCorrespondente)
        .campo(233, 8, Brancos(8));
}

void CorpoSegmentoS240(TRegistroFixo &r, const QString &tipoImpressao, const std::array<QString, 5> &linhas)
{
    r.campo(18, 1, tipoImpressao);
    // Five lines of 40 columns start at 19, 59, 99, 139 and 179, so the last ends at 218 and the
    // blanks take over at 219.
    for (int i = 0; i < 5; ++i)
        r.campo(19 + 40 * i, 40, linhas[static_cast<std::size_t>(i)]);
    r.campo(219, 22, Brancos(22));
}

} // namespace tavil::backoffice::bankfiles
