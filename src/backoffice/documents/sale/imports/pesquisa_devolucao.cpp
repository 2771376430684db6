/*
 * Supports returning purchased goods on an invoice: it finds the purchase, handles references to
 * documents outside the database and moves serial numbers onto the invoice. References travel as
 * TVinculoManual vectors, read from the table or from the invoice's dataset, checked row by row
 * and finally written back to that dataset as a whole. Serials are first offered by one query,
 * then the chosen ids are copied by another into CDSNFV_SERIAL. The SQL here only reads; changes
 * land in the datasets of TDadosNFVenda.
 */
#include "pesquisa_devolucao.h"

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/db/query.h"
#include "shared/routines/business/access_key_check.h"
#include "shared/routines/text/documents.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavil::backoffice::sale_imports {

using platform::db::Query;

// Empty text fails the conversion. A signed number such as "-5" passes here and then finds nothing
// in PesquisaNotaCompra, whose pattern accepts digits alone.
bool NumeroNotaValido(const QString &numero)
{
    bool ok = false;
    numero.trimmed().toLongLong(&ok);
    return ok;
}

std::vector<TCompraEncontrada> PesquisaNotaCompra(platform::db::Connection &conexao, const QString &numero,
                                                  const QString &serie, const QString &cnpj)
{
    std::vector<TCompraEncontrada> r;
    // Static, so the patterns are built on the first search and reused afterwards.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression algumDigito(QStringLiteral("[0-9]"));
    const QString n = numero.trimmed();
    if (!soDigitos.match(n).hasMatch())
        return r;
    // The left join keeps purchases whose supplier has no row in the view; NOME and CNPJ are then
    // null. Such purchases drop out as soon as the CNPJ filter is added, because null never equals
    // the typed value.
    QString sql = QStringLiteral(
        "select VNC.ID_NFCOMPRA, VNC.DT_EMISSAO, VNC.NF_NUMERO, VNC.NF_SERIE, VNC.NF_MODELO, VNC.ID_FORNEC, "
        "coalesce(VNC.TOT_PRODUTO, 0) as VLR_TOTAL, VNC.ID_FMAPGTO, VFO.NOME, VFO.CNPJ "
        "from V_NFC VNC left join V_FORNECEDORES VFO on VFO.ID_FORNEC = VNC.ID_FORNEC "
        "where VNC.STATUS in ('E', 'I') and VNC.DT_EMISSAO is not null and VNC.NF_NUMERO = :NUMERO");
    const bool comSerie = !serie.trimmed().isEmpty();
    // Looks for a digit instead of testing for empty text: an input mask left blank still contains
    // dots, a slash and a dash, and must not become a filter.
    const bool comCnpj = algumDigito.match(cnpj).hasMatch();
    if (comSerie)
        sql += QStringLiteral(" and VNC.NF_SERIE = cast(:SERIE as varchar(60))");
    if (comCnpj)
        sql += QStringLiteral(" and VFO.CNPJ = cast(:CNPJ as varchar(60))");
    sql += QStringLiteral(" order by VNC.DT_EMISSAO desc");
    Query q(conexao, sql);
    // The conversion yields 0 for digits beyond 64 bits, which is why NumeroNotaValido has to be
    // asked first.
    q.param(QStringLiteral("NUMERO")).setInteger(n.toLongLong());
    // Bound under the same flag that appended the clause, since the parameter exists in the SQL
    // only in that case. The CNPJ below follows the same rule.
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

// Other values, an empty TIPO included, fall back to the access key type.
TTipoVinculoManual TipoDoVinculo(const QString &tipo)
{
    if (tipo == QLatin1String("A"))
        return tvModelo1;
    if (tipo == QLatin1String("C"))
        return tvCupom;
    return tvChave;
}

// Changes the row in place even when a check fails, so TIPO and MODELO are already set when the
// message is shown. The caller looks at descartar first; an empty mensagem then means the row
// passed.
TConferenciaVinculo ConfereVinculoManual(TVinculoManual &v, TTipoVinculoManual tipo)
{
    TConferenciaVinculo r;
    v.CHAVE = v.CHAVE.trimmed();
    v.NUMERO = v.NUMERO.trimmed();
    // Comes before the checks by type, so a model 1 row with date, state and CNPJ filled but
    // neither key nor number is discarded, not reported as incomplete.
    if (v.CHAVE.isEmpty() && v.NUMERO.isEmpty()) {
        r.descartar = true;
        return r;
    }
    switch (tipo) {
    case tvChave:
        v.TIPO = QStringLiteral("E");
        // In an access key the state (2), year and month (4) and issuer's CNPJ (14) take the first
        // 20 characters, so the model starts at index 20, for example "55" for an NF-e. This runs
        // before the key is validated; a key too short simply gives an empty MODELO.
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
        // SERIE is not among the required fields. Completeness is tested before the CNPJ/CPF, so
        // an empty document number gets the message about missing fields and not the one about an
        // incorrect number.
        if (!v.DT_EMISSAO.isValid() || v.MODELO.trimmed().isEmpty() || v.NUMERO.isEmpty() ||
            v.UF.trimmed().isEmpty() || v.CNPJ.trimmed().isEmpty()) {
            r.mensagem = QStringLiteral("Preencha todos os campos.");
            r.warning = true;
        } else if (!shared::ValidaCnpjCpf(v.CNPJ)) {
            r.mensagem = QStringLiteral("CNPJ/CPF incorreto.");
            r.warning = true;
        }
        break;
    case tvCupom:
        v.TIPO = QStringLiteral("C");
        // LeVinculosManuais recognises a stored coupon by this model, so the two values must stay
        // equal.
        v.MODELO = QStringLiteral("2D");
        break;
    }
    return r;
}

std::vector<TVinculoManual> LeVinculosManuais(platform::db::Connection &conexao, int idNFVenda)
{
    std::vector<TVinculoManual> r;
    // An invoice without an id yet has no stored references, so the query is skipped.
    if (idNFVenda <= 0)
        return r;
    // The table's UF is matched as the beginning of a city id, and the first such city supplies
    // the state's abbreviation: a UF of "35" matches a city id like 3550308. CVM.* also brings the
    // raw UF column, hence the separate alias SIGLA that is read below.
    Query q(conexao, QStringLiteral("select (select first 1 SIGLA_UF from TB_CIDADE_SIS "
                                    "where ID_CIDADE starting with CVM.UF) as SIGLA, CVM.* "
                                    "from TB_NFVENDA_VINCULO_MANUAL CVM where CVM.ID_NFVENDA = :ID "
                                    "order by CVM.ID_NFVVINCMAN"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    for (q.open(); !q.eof(); q.next()) {
        TVinculoManual v;
        // Tells rows that came from the table apart from new ones, which start as "I".
        v.STATUSGRAVACAO = QStringLiteral("X");
        v.ID_NFVVINCMAN = q.field(QStringLiteral("ID_NFVVINCMAN")).asInteger();
        v.ID_NFVENDA = q.field(QStringLiteral("ID_NFVENDA")).asInteger();
        v.CHAVE = q.field(QStringLiteral("CHAVE")).asString().trimmed();
        v.DT_EMISSAO = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        v.MODELO = q.field(QStringLiteral("MODELO")).asString().trimmed();
        v.SERIE = q.field(QStringLiteral("SERIE")).asString().trimmed();
        // A null number becomes empty text, the form that ConfereVinculoManual and
        // VinculosParaNota take as "no number".
        v.NUMERO = q.field(QStringLiteral("NUMERO")).isNull() ? QString() : q.field(QStringLiteral("NUMERO")).asString();
        v.CNPJ = q.field(QStringLiteral("CNPJ")).asString().trimmed();
        v.UF = q.field(QStringLiteral("SIGLA")).asString().trimmed();
        v.FINALIDADE = q.field(QStringLiteral("FINALIDADE")).asString().trimmed();
        // The key is tested first, so a row with a key is "E" even if its model is "2D". Without a
        // key, "2D" gives "C" and other models give "A".
        v.TIPO = !v.CHAVE.isEmpty()                     ? QStringLiteral("E")
                 : v.MODELO == QLatin1String("2D") ? QStringLiteral("C")
                                                        : QStringLiteral("A");
        r.push_back(v);
    }
    return r;
}

// Walks the live dataset and leaves its cursor at the end. ID_NFVENDA is not filled, so it stays 0
// in these rows.
std::vector<TVinculoManual> VinculosDaNota(sale::TDadosNFVenda &dados)
{
    std::vector<TVinculoManual> r;
    auto &ds = dados.CDSNFVENDA_VINCULO_MANUAL;
    if (!ds.active())
        return r;
    ds.checkBrowseMode();
    const auto texto = [&ds](const char *campo) {
        return ds.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
    };
    for (ds.first(); !ds.eof(); ds.next()) {
        TVinculoManual v;
        // A row without a status counts as new, matching the default of TVinculoManual.
        v.STATUSGRAVACAO = texto("STATUSGRAVACAO").isEmpty() ? QStringLiteral("I") : texto("STATUSGRAVACAO");
        v.ID_NFVVINCMAN = ds.fieldByName(QStringLiteral("ID_NFVVINCMAN")).asInteger();
        v.CHAVE = texto("CHAVE");
        v.DT_EMISSAO = ds.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        v.MODELO = texto("MODELO");
        v.SERIE = texto("SERIE");
        v.NUMERO = ds.fieldByName(QStringLiteral("NUMERO")).isNull() ? QString() : texto("NUMERO");
        v.CNPJ = texto("CNPJ");
        v.UF = texto("UF");
        v.FINALIDADE = texto("FINALIDADE");
        // Taken as held in the dataset, unlike LeVinculosManuais, which derives it from key and
        // model.
        v.TIPO = texto("TIPO");
        r.push_back(v);
    }
    return r;
}

// Replaces the whole content: the dataset is closed and created anew, so rows absent from the
// vector are gone. Rows to be deleted must therefore still be passed, marked "D", or the save
// never sees them.
void VinculosParaNota(sale::TDadosNFVenda &dados, const std::vector<TVinculoManual> &vinculos)
{
    auto &ds = dados.CDSNFVENDA_VINCULO_MANUAL;
    if (ds.active())
        ds.close();
    ds.createDataSet();
    // Empty texts are stored as null, not as empty strings.
    const auto texto = [&ds](const char *campo, const QString &valor) {
        if (valor.isEmpty())
            ds.fieldByName(QString::fromLatin1(campo)).clear();
        else
            ds.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
    };
    for (const TVinculoManual &v : vinculos) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID_NFVVINCMAN")).setAsInteger(v.ID_NFVVINCMAN);
        texto("CHAVE", v.CHAVE);
        if (v.DT_EMISSAO.isValid())
            ds.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(v.DT_EMISSAO);
        texto("MODELO", v.MODELO);
        texto("SERIE", v.SERIE);
        bool numero = false;
        // The field takes an integer, so "000123" is stored as 123. Text that is empty, not
        // numeric or beyond the int range leaves the field unset.
        const int n = v.NUMERO.toInt(&numero);
        if (numero)
            ds.fieldByName(QStringLiteral("NUMERO")).setAsInteger(n);
        texto("FINALIDADE", v.FINALIDADE);
        texto("CNPJ", v.CNPJ);
        texto("UF", v.UF);
        texto("TIPO", v.TIPO);
        texto("STATUSGRAVACAO", v.STATUSGRAVACAO);
        ds.post();
    }
}

QString ReferenciaVinculoManual(const TVinculoManual &v)
{
    if (v.TIPO == QLatin1String("A"))
        return QStringLiteral("NF referente a devolução da NF ") + v.NUMERO;
    if (v.TIPO == QLatin1String("C"))
        return QStringLiteral("NF referente a devolução do CF ") + v.NUMERO;
    // The document number follows 25 characters of state, date, CNPJ, model and series, and is
    // nine digits long. Its leading zeros are kept, so number 1234 reads "000001234".
    return QStringLiteral("NF referente a devolução da NFe/NFCe ") + v.CHAVE.mid(25, 9);
}

std::vector<TSerialDevolucao> SeriaisDisponiveisItem(platform::db::Connection &conexao, int idNFCompra,
                                                     int idNFCItem, int idIdentificador)
{
    std::vector<TSerialDevolucao> r;
    // Subquery C finds the latest record of each number and product, and B reads that record's
    // status. If a serial came in as record 10 and its latest record is 25 with "V", it is left
    // out; a later record 31 with another status brings it back. A null status counts as not sold.
    // The ID_SERIAL returned is the one from the purchase line, not the latest.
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
    // Fields are read by position, so this depends on the select order; the struct wants the
    // product before the number, hence 0, 2, 1.
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), int(q.field(2).asInteger()), q.field(1).asString()});
    return r;
}

// The sold status is not tested again here; that selection is made by SeriaisDisponiveisItem.
int CopiaSeriaisItem(platform::db::Connection &conexao, sale::TDadosNFVenda &dados, int idNFCompra,
                     int idNFCItem, const std::vector<int> &seriais, int numItem, int idIdentificador)
{
    if (seriais.empty())
        return 0;
    // The query lists every serial of the purchase line and the loop keeps the chosen ones. An id
    // from another line is thus ignored, and an id repeated in seriais does not repeat the copy,
    // so the count may be lower than seriais.size().
    Query q(conexao, QStringLiteral("select TES.ID_SERIAL, TES.NUM_SERIAL from TB_NFC_SERIAL NSC "
                                    "join TB_NFC_ITEM TCI on TCI.ID_NFCITEM = NSC.ID_NFCITEM "
                                    "join TB_EST_SERIAL TES on TES.ID_SERIAL = NSC.ID_SERIAL "
                                    "where TCI.ID_NFCOMPRA = :COMPRA and TCI.ID_NFCITEM = :ITEM "
                                    "order by TES.ID_SERIAL"));
    q.param(QStringLiteral("COMPRA")).setInteger(idNFCompra);
    q.param(QStringLiteral("ITEM")).setInteger(idNFCItem);
    // The rows are appended without opening or clearing the dataset, so it must already be open,
    // and rows of other invoice lines stay in it.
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
