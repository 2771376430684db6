/*
 * Writes the establishment line of block U and the lines of block V. WriteRegistroV1 is the entry
 * point of its block: it checks and writes V1, then calls the V2, V3 and V4 writers in that order.
 * Each of them sets its own register name, so errors point to the line being made.
 */
#include "fiscal/paf/paf_blocos.h"

#include "shared/routines/text/state_registration.h"

namespace tavil::fiscal::paf {

namespace {

const QString kDia = QStringLiteral("ddmmyyyy");

QString semPontuacao(QString texto)
{
    // Works on its own copy of the text: "12.345-6" becomes "123456".
    for (const QChar c : {u'.', u'-', u'/', u','})
        texto.remove(c);
    return texto;
}

} // namespace

void TPAF_U::WriteRegistroU1()
{
    const TRegistroX1 &r = RegistroU1;
    Registro(QStringLiteral("U1"));
    Check(CnpjAceito(r.CNPJ), QStringLiteral("(U1) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    // CNPJ, IE and IM go out as given, so they must arrive without punctuation. InclusaoExclusao
    // turns the blanks of the name into "?", including those between words.
    Add(QStringLiteral("U1") + LFill(r.CNPJ, 14) + RFill(r.IE, 14) + RFill(r.IM, 14) +
        RFill(r.RAZAOSOCIAL, 50, r.InclusaoExclusao ? u'?' : u' '));
}

void TPAF_V::LimpaRegistros()
{
    RegistroV1 = {};
    RegistrosV2.Clear();
    RegistrosV3.Clear();
    RegistroV4 = {};
    RegistroV9 = {};
}

void TPAF_V::WriteRegistroV1(TLayoutPAF)
{
    const TRegistroX1 &r = RegistroV1;
    Registro(QStringLiteral("V1"));
    Check(CnpjAceito(r.CNPJ), QStringLiteral("(V1) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    const QString ie = semPontuacao(r.IE).trimmed();
    // An empty IE is accepted; any other is validated against the state in UF. The check uses the
    // stripped number, the message the text as entered.
    Check(ie.isEmpty() || shared::ValidaInscricaoEstadual(ie, r.UF),
          QStringLiteral("(V1) ESTABELECIMENTO: A Inscrição Estadual \"%s\" digitada é inválida!"), {r.IE});
    // SemAcentosAscii keeps the length of the name, so the cut at 50 columns falls in the same
    // place.
    Add(QStringLiteral("V1") + LFill(semPontuacao(r.CNPJ), 14) + RFill(semPontuacao(r.IE), 14) +
        RFill(semPontuacao(r.IM), 14) + RFill(SemAcentosAscii(r.RAZAOSOCIAL), 50));
    WriteRegistroV2();
    WriteRegistroV3();
    WriteRegistroV4();
}

void TPAF_V::WriteRegistroV2()
{
    Registro(QStringLiteral("V2"));
    // An empty list writes no V2 line.
    for (const auto &r : RegistrosV2)
        Add(QStringLiteral("V2") + LFill(r->DATA, kDia) + LFill(r->DAV, 13, "DAV"));
}

void TPAF_V::WriteRegistroV3()
{
    Registro(QStringLiteral("V3"));
    for (const auto &r : RegistrosV3)
        Add(QStringLiteral("V3") + LFill(r->DATA, kDia) + LFill(r->DAV, 13, "DAV"));
}

void TPAF_V::WriteRegistroV4()
{
    Registro(QStringLiteral("V4"));
    // V4 is a single record and is written every time; a zero date leaves eight blanks.
    Add(QStringLiteral("V4") + LFill(RegistroV4.DATA, kDia));
}

} // namespace tavil::fiscal::paf
