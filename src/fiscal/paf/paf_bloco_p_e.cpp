/*
 * Writes the product lines of block P and the stock lines of block E. Both writers sort their list
 * by product code, check one CNPJ for the whole block and repeat it on every line. That CNPJ comes
 * from RegistroP1 or RegistroE1, which must be filled in before the call.
 */
#include "fiscal/paf/paf_blocos.h"

namespace tavil::fiscal::paf {

namespace {
const QString kData = QStringLiteral("yyyymmdd");
} // namespace

void TPAF_P::LimpaRegistros()
{
    RegistroP1 = {};
    RegistroP2.Clear();
    RegistroP9 = {};
}

void TPAF_P::WriteRegistroP2(TLayoutPAF)
{
    // Codes compare as text without regard to case, so "10" comes before "2".
    RegistroP2.Ordena([](const TRegistroP2 &a, const TRegistroP2 &b) {
        return a.COD_MERC_SERV.compare(b.COD_MERC_SERV, Qt::CaseInsensitive) < 0;
    });
    const QString cnpj = RegistroP1.CNPJ;
    Check(CnpjAceito(cnpj), QStringLiteral("(P2) ESTOQUE: O CNPJ \"%s\" digitado é inválido!"), {cnpj});
    // CnpjAceito lets a blank CNPJ pass, so its absence needs this second check. Neither check
    // stops the lines from being written.
    Check(!cnpj.trimmed().isEmpty(), QStringLiteral("(P1) Não tem CNPJ"));
    Registro(QStringLiteral("P2"));
    for (const auto &r : RegistroP2)
        Add(QStringLiteral("P2") + LFill(cnpj, 14) + RFill(r->COD_MERC_SERV, 14) + RFill(r->CEST, 7) +
            RFill(r->NCM, 8) + RFill(r->DESC_MERC_SERV, 50) + RFill(r->UN_MED, 6, Marca(r->RegistroValido)) +
            RFill(r->IAT, 1) + RFill(r->IPPT, 1) + RFill(r->ST, 1) + LFill(r->ALIQ, 4, 2, "ALIQ") +
            LFill(r->VL_UNIT, 14, 2, "VL_UNIT"));
}

void TPAF_E::LimpaRegistros()
{
    RegistroE1 = {};
    RegistroE2.Clear();
    RegistroE3 = {};
    RegistroE9 = {};
}

void TPAF_E::WriteRegistroE2(TLayoutPAF)
{
    RegistroE2.Ordena([](const TRegistroE2 &a, const TRegistroE2 &b) {
        return a.COD_MERC.compare(b.COD_MERC, Qt::CaseInsensitive) < 0;
    });
    const QString cnpj = RegistroE1.CNPJ;
    Check(CnpjAceito(cnpj), QStringLiteral("(E2) ESTOQUE: O CNPJ \"%s\" digitado é inválido!"), {cnpj});
    Registro(QStringLiteral("E2"));
    for (const auto &r : RegistroE2) {
        // LFill throws on negative amounts, so the sign gets a column of its own and the fill
        // receives the absolute value: -2.5 becomes "-" and "000002500". Zero takes "+".
        const bool negativo = r->QTDE_EST.raw() < 0;
        const Currency absoluto = Currency::fromRaw(negativo ? -r->QTDE_EST.raw() : r->QTDE_EST.raw());
        Add(QStringLiteral("E2") + LFill(cnpj, 14) + RFill(r->COD_MERC, 14) + RFill(r->CEST, 7) +
            RFill(r->NCM, 8) + RFill(r->DESC_MERC, 50) + RFill(r->UN_MED, 6, Marca(r->RegistroValido)) +
            (negativo ? QStringLiteral("-") : QStringLiteral("+")) + LFill(absoluto, 9, 3, "QTDE_EST") +
            LFill(r->DATAEMISSAO, kData) + LFill(r->DATAESTOQUE, kData));
    }
}

} // namespace tavil::fiscal::paf
