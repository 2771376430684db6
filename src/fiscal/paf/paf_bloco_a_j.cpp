/*
 * Writes the lines of blocks A and J from the records their owners have filled in. A2 is sorted
 * before writing, while J1 and its items keep the order of their lists. WriteRegistroJ1 writes the
 * lines of all documents first and then calls WriteRegistroJ2 for each document, so the J2 lines
 * follow the whole J1 group.
 */
#include "fiscal/paf/paf_blocos.h"

namespace tavil::fiscal::paf {

namespace {
// A mask for LFill, where "mm" is the month; Qt's own toString needs "MM", as in the sort key
// below.
const QString kData = QStringLiteral("yyyymmdd");
} // namespace

void TPAF_A::WriteRegistroA2(TLayoutPAF)
{
    // Sorts by date, means of payment and document type. The year-first date makes text order
    // match time order, and the padding keeps the type at a fixed place in the key.
    auto chave = [](const TRegistroA2 &r) {
        return r.DT.date().toString(QStringLiteral("yyyyMMdd")) + r.MEIO_PGTO.leftJustified(25) +
               r.TIPO_DOC.leftJustified(1);
    };
    RegistroA2.Ordena([&](const TRegistroA2 &a, const TRegistroA2 &b) {
        return chave(a).compare(chave(b), Qt::CaseInsensitive) < 0;
    });
    Registro(QStringLiteral("A2"));
    // An invalid record is marked by filling MEIO_PGTO with "?". VL has two implied decimals:
    // 150.75 becomes "000000015075".
    for (const auto &r : RegistroA2)
        Add(QStringLiteral("A2") + LFill(r->DT, kData) + RFill(r->MEIO_PGTO, 25, Marca(r->RegistroValido)) +
            RFill(r->TIPO_DOC, 1) + LFill(r->VL, 12, 2, "VL") + RFill(r->CNPJ, 14) +
            LFill(r->NUMDOCUMENTO, 10));
}

void TPAF_J::WriteRegistroJ1(TLayoutPAF)
{
    Registro(QStringLiteral("J1"));
    for (const auto &r : RegistroJ1) {
        // A refused CNPJ only records a message; the line is still added.
        Check(CnpjAceito(r->CNPJ), QStringLiteral("(J1) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
              {r->CNPJ});
        Add(QStringLiteral("J1") + LFill(r->CNPJ, 14) + LFill(r->DATA_EMISSAO, kData) +
            LFill(r->SUBTOTAL, 14, 2, "SUBTOTAL") + LFill(r->DESC_SUBTOTAL, 13, 2, "DESC_SUBTOTAL") +
            RFill(r->INDICADOR_DESC, 1) + LFill(r->ACRES_SUBTOTAL, 13, 2, "ACRES_SUBTOTAL") +
            RFill(r->INDICADOR_ACRES, 1) + LFill(r->VALOR_LIQUIDO, 14, 2, "VALOR_LIQUIDO") +
            RFill(r->TIPOEMISSAO, 1) + LFill(r->CHAVE_NF, 44) + LFill(r->NUMERO_NOTA, 10) +
            RFill(r->SERIE_NOTA, 3, Marca(r->RegistroValido)) + LFill(r->CPFCNPJ_CLIENTE, 14));
    }
    for (const auto &r : RegistroJ1)
        WriteRegistroJ2(*r);
}

// Takes the CNPJ from the document but the date, note number, series and key from the item, so
// these must be filled in on the items too.
void TPAF_J::WriteRegistroJ2(const TRegistroJ1 &documento)
{
    Registro(QStringLiteral("J2"));
    for (const auto &i : documento.RegistroJ2)
        Add(QStringLiteral("J2") + LFill(documento.CNPJ, 14) + LFill(i->DATA_EMISSAO, kData) +
            LFill(i->NUMERO_ITEM, 3) + RFill(i->CODIGO_PRODUTO, 14) + RFill(i->DESCRICAO, 100) +
            LFill(i->QUANTIDADE, 7, 2, "QUANTIDADE") + RFill(i->UNIDADE, 3) +
            LFill(i->VALOR_UNITARIO, 8, 2, "VALOR_UNITARIO") +
            LFill(i->DESCONTO_ITEM, 8, 2, "DESCONTO_ITEM") +
            LFill(i->ACRESCIMO_ITEM, 8, 2, "ACRESCIMO_ITEM") +
            LFill(i->VALOR_LIQUIDO, 14, 2, "VALOR_LIQUIDO") + RFill(i->TOTALIZADOR_PARCIAL, 7) +
            RFill(i->CASAS_DECIMAIS_QTDE, 1) + RFill(i->CASAS_DECIMAIS_VAL_UNIT, 1) +
            LFill(i->NUMERO_NOTA, 10) + RFill(i->SERIE_NOTA, 3, Marca(i->RegistroValido)) +
            LFill(i->CHAVE_NF, 44));
}

} // namespace tavil::fiscal::paf
