/*
 * Looks up the purchase note that a return refers to, checks a document reference typed by hand,
 * and moves serial numbers from a purchase item to a sale. The functions keep no state between
 * calls: each works on its arguments and, where it reads the database, on the connection it is
 * given. TipoDoVinculo turns the stored letter into the type that ConfereVinculoManual checks by.
 * For serials, SeriaisDisponiveisItem lists what can still go out, and CopiaSeriaisItem then takes
 * the chosen ids and writes rows into the sale's dataset.
 */
#include "pesquisa_devolucao.h"

#include "backoffice/documents/sale/dados_nfvenda.h"
#include "platform/db/query.h"
#include "shared/routines/business/access_key.h"
#include "shared/routines/text/documents.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavil::backoffice::sale_imports {

using platform::db::Query;

// The conversion itself is the test: empty text, letters, or a number too large for 64 bits leave
// ok false.
bool NumeroNotaValido(const QString &numero)
{
    bool ok = false;
    numero.trimmed().toLongLong(&ok);
    return ok;
}

// Returns an empty list without touching the database unless the number is made of digits only.
// Series and CNPJ narrow the search only when given, and several purchases can come back because
// different suppliers may use the same number.
std::vector<TCompraEncontrada> PesquisaNotaCompra(platform::db::Connection &conexao, const QString &numero,
                                                  const QString &serie, const QString &cnpj)
{
    std::vector<TCompraEncontrada> r;
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression algumDigito(QStringLiteral("[0-9]"));
    const QString n = numero.trimmed();
    if (!soDigitos.match(n).hasMatch())
        return r;
    QString sql = QStringLiteral(
        "select VNC.ID_NFCOMPRA, VNC.DT_EMISSAO, VNC.NF_NUMERO, VNC.NF_SERIE, VNC.NF_MODELO, VNC.ID_FORNEC, "
        "coalesce(VNC.TOT_PRODUTO, 0) as VLR_TOTAL, VNC.ID_FMAPGTO, VFO.NOME, VFO.CNPJ "
        "from V_NFC VNC left join V_FORNECEDORES VFO on VFO.ID_FORNEC = VNC.ID_FORNEC "
        "where VNC.STATUS in ('E', 'I') and VNC.DT_EMISSAO is not null and VNC.NF_NUMERO = :NUMERO");
    const bool comSerie = !serie.trimmed().isEmpty();
    // One digit is enough to count as a CNPJ, so a field holding only mask punctuation such as
    // "../-" adds no filter. The text is later compared with its punctuation, as typed.
    const bool comCnpj = algumDigito.match(cnpj).hasMatch();
    // The same two flags decide the SQL text and the binding further down; they must stay in step,
    // or a parameter would be set that the statement lacks.
    if (comSerie)
        sql += QStringLiteral(" and VNC.NF_SERIE = cast(:SERIE as varchar(60))");
    // This filter also drops purchases without a supplier row, which the left join would otherwise
    // keep.
    if (comCnpj)
        sql += QStringLiteral(" and VFO.CNPJ = cast(:CNPJ as varchar(60))");
    sql += QStringLiteral(" order by VNC.DT_EMISSAO desc");
    Query q(conexao, sql);
    q.param(QStringLiteral("NUMERO")).setInteger(n.toLongLong());
    if (comSerie)
        q.param(QStringLiteral("SERIE")).setString(serie.trimmed());
    if (comCnpj)
        q.param(QStringLiteral("CNPJ")).setString(cnpj.trimmed());
    for (q.open(); !q.eof(); q.next()) {
        TCompraEncontrada c;
        c.ID_NFCOMPRA = q.field(QStringLiteral("ID_NFCOMPRA")).asInteger();
        c.DT_EMISSAO = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        c.NF_NUMERO = q.field(QStringLiteral("NF_NUMERO")).asString();
        c.NF_SERIE = q.field(QStringLiteral("NF_SERIE")).asString();
        c.NF_MODELO = q.field(QStringLiteral("NF_MODELO")).asString();
        c.ID_FORNECEDOR = q.field(QStringLiteral("ID_FORNEC")).asInteger();
        c.VLR_TOTAL = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        c.ID_FMAPGTO = q.field(QStringLiteral("ID_FMAPGTO")).asInteger();
        c.NOME = q.field(QStringLiteral("NOME")).asString();
        c.CNPJ = q.field(QStringLiteral("CNPJ")).asString();
        r.push_back(c);
    }
    return r;
}

// The comparison is exact, so "E", empty text and a lowercase "a" all end as tvChave.
TTipoVinculoManual TipoDoVinculo(const QString &tipo)
{
    if (tipo == QLatin1String("A"))
        return tvModelo1;
    if (tipo == QLatin1String("C"))
        return tvCupom;
    return tvChave;
}

// Changes v in place: it trims the key and number and fills in TIPO, and for some types MODELO,
// even when the check fails. The result carries a message on refusal, or descartar for a reference
// left blank.
TConferenciaVinculo ConfereVinculoManual(TVinculoManual &v, TTipoVinculoManual tipo)
{
    TConferenciaVinculo r;
    v.CHAVE = v.CHAVE.trimmed();
    v.NUMERO = v.NUMERO.trimmed();
    // A blank reference is dropped before the switch, so it gets no message and its TIPO stays
    // untouched.
    if (v.CHAVE.isEmpty() && v.NUMERO.isEmpty()) {
        r.descartar = true;
        return r;
    }
    switch (tipo) {
    case tvChave:
        v.TIPO = QStringLiteral("E");
        // The model sits at characters 21 and 22 of the access key, which is offset 20 counted
        // from zero; a key with 55 there gives MODELO "55". A key shorter than that gives an empty
        // model, and the checks below then report it.
        v.MODELO = v.CHAVE.mid(20, 2);
        if (v.CHAVE.isEmpty())
            r.mensagem = QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Chave de Acesso"));
        else if (!shared::ValidaChaveAcesso(v.CHAVE)) {
            r.mensagem = QStringLiteral("Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT.");
            r.warning = true;
        }
        break;
    case tvModelo1:
        v.TIPO = QStringLiteral("A");
        // Every field is required before the CNPJ/CPF is validated, so a missing field is reported
        // first and one message is given at a time.
        if (!v.DT_EMISSAO.isValid() || v.MODELO.trimmed().isEmpty() || v.NUMERO.isEmpty() ||
            v.UF.trimmed().isEmpty() || v.CNPJ.trimmed().isEmpty()) {
            r.mensagem = QStringLiteral("Preencha todos os campos.");
            r.warning = true;
        } else if (!shared::ValidaCnpjCpf(v.CNPJ)) {
            r.mensagem = QStringLiteral("CNPJ/CPF incorreto.");
            r.warning = true;
        }
        break;
    // No field is checked for a coupon: having a key or a number is enough, and any model typed is
    // replaced.
    case tvCupom:
        v.TIPO = QStringLiteral("C");
        v.MODELO = QStringLiteral("2D");
        break;
    }
    return r;
}

// A serial number can have several rows in TB_EST_SERIAL, so the inner select takes the highest
// ID_SERIAL for each number and identifier, and that row's status decides. With rows 10 and 25 for
// one serial, a 'V' on row 25 hides it, while a 'V' on row 10 alone does not. A null status counts
// as available. The id returned is the one tied to the purchase.
std::vector<TSerialDevolucao> SeriaisDisponiveisItem(platform::db::Connection &conexao, int idNFCompra,
                                                     int idNFCItem, int idIdentificador)
{
    std::vector<TSerialDevolucao> r;
    Query q(conexao,
            QStringLiteral("select SER.ID_SERIAL, SER.NUM_SERIAL, SER.ID_IDENTIFICADOR from V_NFC_ITEM_SERIAL SER "
                           "join (select A.NUM_SERIAL, A.ID_IDENTIFICADOR, max(A.ID_SERIAL) as ID_SERIAL "
                           "from TB_EST_SERIAL A group by A.NUM_SERIAL, A.ID_IDENTIFICADOR) C "
                           "on SER.ID_IDENTIFICADOR = C.ID_IDENTIFICADOR and SER.NUM_SERIAL = C.NUM_SERIAL "
                           "join TB_EST_SERIAL B on C.ID_SERIAL = B.ID_SERIAL "
                           "where SER.ID_NFCITEM = :ITEM and SER.ID_IDENTIFICADOR = :IDENT "
                           "and SER.ID_NFCOMPRA = :COMPRA and coalesce(B.STATUS, '') <> 'V' "
                           "order by SER.NUM_SERIAL"));
    q.param(QStringLiteral("ITEM")).setInteger(idNFCItem);
    q.param(QStringLiteral("IDENT")).setInteger(idIdentificador);
    q.param(QStringLiteral("COMPRA")).setInteger(idNFCompra);
    // Columns 2 and 1 are swapped on purpose to follow the field order of TSerialDevolucao.
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), int(q.field(2).asInteger()), q.field(1).asString()});
    return r;
}

// The purchase item's own serials drive the loop and seriais only filters them, so an id from
// another item is ignored and a repeated id is copied once. If the item has 7, 8 and 9 and seriais
// is {7, 9, 50}, two rows are added and 2 is returned. Rows already in the dataset stay, so a
// second call adds them again.
int CopiaSeriaisItem(platform::db::Connection &conexao, sale::TDadosNFVenda &dados, int idNFCompra,
                     int idNFCItem, const std::vector<int> &seriais, int numItem, int idIdentificador)
{
    if (seriais.empty())
        return 0;
    Query q(conexao, QStringLiteral("select TES.ID_SERIAL, TES.NUM_SERIAL from TB_NFC_SERIAL NSC "
                                    "join TB_NFC_ITEM TCI on TCI.ID_NFCITEM = NSC.ID_NFCITEM "
                                    "join TB_EST_SERIAL TES on TES.ID_SERIAL = NSC.ID_SERIAL "
                                    "where TCI.ID_NFCOMPRA = :COMPRA and TCI.ID_NFCITEM = :ITEM "
                                    "order by TES.ID_SERIAL"));
    q.param(QStringLiteral("COMPRA")).setInteger(idNFCompra);
    q.param(QStringLiteral("ITEM")).setInteger(idNFCItem);
    platform::dataset::ClientDataSet &s = dados.CDSNFV_SERIAL;
    int copiados = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int id = int(q.field(0).asInteger());
        if (std::find(seriais.begin(), seriais.end(), id) == seriais.end())
            continue;
        s.append();
        s.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(id);
        s.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(q.field(1).asString());
        s.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(idIdentificador);
        s.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
        s.post();
        ++copiados;
    }
    return copiados;
}

} // namespace tavil::backoffice::sale_imports
