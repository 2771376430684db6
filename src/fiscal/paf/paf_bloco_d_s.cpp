/*
 * Writes the lines of blocks D and S, which nest their detail records inside a parent record.
 * WriteRegistroD2 sorts and writes the D2 lines, then the D3 lines of all DAVs, then all the D4
 * lines; WriteRegistroS2 does the same with S2 and S3. The parent list is sorted before any line
 * is made, so the detail groups follow the parent order. The CNPJ of the D2 lines comes from
 * RegistroD1, which must be filled in first.
 */
#include "fiscal/paf/paf_blocos.h"

namespace tavil::fiscal::paf {

namespace {

const QString kData = QStringLiteral("yyyymmdd");
// In LFill masks "nn" stands for the minutes, because "mm" is already the month.
const QString kDataHora = QStringLiteral("yyyymmddhhnnss");

// The DAV number as an integer: blanks around it ignored, anything else not a number counts as 0.
qint64 numeroDav(const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Fixed width from year down to second, so comparing the texts compares the moments.
QString dataHora(TDateTime dt)
{
    return dt.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace

// D3 and D4 records live inside their D2 record and go with it. Lines already added stay until
// LimpaConteudo.
void TPAF_D::LimpaRegistros()
{
    RegistroD1 = {};
    RegistroD2.Clear();
    RegistroD9 = {};
}

void TPAF_D::WriteRegistroD2(TLayoutPAF)
{
    // Compares the numbers as integers, since as text "10" would come before "9".
    RegistroD2.Ordena([](const TRegistroD2 &a, const TRegistroD2 &b) {
        return numeroDav(a.NUM_DAV) < numeroDav(b.NUM_DAV);
    });
    const QString cnpj = RegistroD1.CNPJ;
    Check(CnpjAceito(cnpj), QStringLiteral("(D2) DAV EMITIDOS: O CNPJ \"%s\" digitado é inválido!"), {cnpj});
    Registro(QStringLiteral("D2"));
    for (const auto &r : RegistroD2)
        Add(QStringLiteral("D2") + LFill(cnpj, 14) + RFill(r->NUM_DAV, 13) + LFill(r->DT_DAV, kData) +
            RFill(r->TIT_DAV, 30) + LFill(r->VLT_DAV, 8, 2, "VLT_DAV") + RFill(r->NOME_CLIENTE, 40) +
            LFill(r->CPF_CNPJ, 14));
    // Separate passes keep each register type together; calling these inside the loop above would
    // mix D2, D3 and D4 lines.
    for (const auto &r : RegistroD2)
        WriteRegistroD3(*r);
    for (const auto &r : RegistroD2)
        WriteRegistroD4(*r);
}

// IND_CANC of D3 and D4 takes its one column even when empty (a blank), so the decimals and TIP_ALT after
// it keep their columns.
void TPAF_D::WriteRegistroD3(TRegistroD2 &dav)
{
    auto &itens = dav.RegistroD3;
    itens.Ordena([](const TRegistroD3 &a, const TRegistroD3 &b) { return a.NUM_ITEM < b.NUM_ITEM; });
    Registro(QStringLiteral("D3"));
    // The number of decimals shapes the quantity and the price and is also written in its own
    // column, so a reader can place the decimal point: 1.5 with three decimals gives "0001500" and
    // "3". It has to lie between 0 and 4, the range to which LFill limits it.
    for (const auto &i : itens)
        Add(QStringLiteral("D3") + RFill(dav.NUM_DAV, 13) + LFill(i->DT_INCLUSAO, kData) +
            LFill(qint64(i->NUM_ITEM), 3, "NUM_ITEM") + RFill(i->COD_ITEM, 14) +
            RFill(i->DESC_ITEM, 100, Marca(i->RegistroValido)) +
            LFill(i->QTDE_ITEM, 7, i->DEC_QTDE_ITEM, "QTDE_ITEM") + RFill(i->UNI_ITEM, 3) +
            LFill(i->VL_UNIT, 14, i->DEC_VL_UNIT, "VL_UNIT") + RFill(i->SIT_TRIB, 1) +
            LFill(i->ALIQ, 4, 2, "ALIQ") + RFill(i->IND_CANC, 1) +
            LFill(qint64(i->DEC_QTDE_ITEM), 1, "DEC_QTDE_ITEM") +
            LFill(qint64(i->DEC_VL_UNIT), 1, "DEC_VL_UNIT"));
}

void TPAF_D::WriteRegistroD4(TRegistroD2 &dav)
{
    // The padded DAV number comes first and the time of the change second, so the changes of one
    // number run from oldest to newest.
    auto chave = [](const TRegistroD4 &r) { return r.NUM_DAV.leftJustified(13) + dataHora(r.DT_ALT); };
    dav.RegistroD4.Ordena([&](const TRegistroD4 &a, const TRegistroD4 &b) {
        return chave(a).compare(chave(b), Qt::CaseInsensitive) < 0;
    });
    Registro(QStringLiteral("D4"));
    // NUM_DAV comes from the D4 record itself, while D3 takes it from the parent DAV.
    for (const auto &i : dav.RegistroD4)
        Add(QStringLiteral("D4") + RFill(i->NUM_DAV, 13) + LFill(i->DT_ALT, kDataHora) +
            RFill(i->COD_ITEM, 14) + RFill(i->DESC_ITEM, 100, Marca(i->RegistroValido)) +
            LFill(i->QTDE_ITEM, 7, i->DEC_QTDE_ITEM, "QTDE_ITEM") + RFill(i->UNI_ITEM, 3) +
            LFill(i->VL_UNIT, 14, i->DEC_VL_UNIT, "VL_UNIT") + RFill(i->SIT_TRIB, 1) +
            LFill(i->ALIQ, 4, 2, "ALIQ") + RFill(i->IND_CANC, 1) +
            LFill(qint64(i->DEC_QTDE_ITEM), 1, "DEC_QTDE_ITEM") +
            LFill(qint64(i->DEC_VL_UNIT), 1, "DEC_VL_UNIT") + RFill(i->TIP_ALT, 1));
}

void TPAF_S::WriteRegistroS2(TLayoutPAF)
{
    // Accounts go by opening time. Each account carries its own CNPJ, and no Check is made on it
    // here.
    RegistroS2.Ordena(
        [](const TRegistroS2 &a, const TRegistroS2 &b) { return dataHora(a.DT_ABER) < dataHora(b.DT_ABER); });
    Registro(QStringLiteral("S2"));
    for (const auto &r : RegistroS2)
        Add(QStringLiteral("S2") + LFill(r->CNPJ, 14) + LFill(r->DT_ABER, kDataHora) +
            RFill(r->NUM_MESA, 13, Marca(r->RegistroValido)) + LFill(r->VL_TOT, 13, 2, "VL_TOT") +
            RFill(r->COO_CM, 9));
    for (const auto &r : RegistroS2)
        WriteRegistroS3(*r);
}

void TPAF_S::WriteRegistroS3(const TRegistroS2 &conta)
{
    Registro(QStringLiteral("S3"));
    // CNPJ and opening time repeat those of the account and tie the item to its S2 line; the table
    // number is the item's own. Items keep their list order.
    for (const auto &i : conta.RegistroS3)
        Add(QStringLiteral("S3") + LFill(conta.CNPJ, 14) + LFill(conta.DT_ABER, kDataHora) +
            RFill(i->NUM_MESA, 13, Marca(i->RegistroValido)) + RFill(i->COD_ITEM, 14) +
            RFill(i->DESC_ITEM, 100) + LFill(i->QTDE_ITEM, 7, i->QTDE_DECIMAL, "QTDE_ITEM") +
            RFill(i->UNI_ITEM, 3) + LFill(i->VL_UNIT, 8, i->VL_DECIMAL, "VL_UNIT") +
            LFill(qint64(i->QTDE_DECIMAL), 1, "QTDE_DECIMAL") +
            LFill(qint64(i->VL_DECIMAL), 1, "VL_DECIMAL"));
}

} // namespace tavil::fiscal::paf
