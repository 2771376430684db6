/*
 * Reads the issuer, the receivables and their instalments from the database and turns them into
 * the ready-made strings that the report builders print. Work goes in two steps: the functions
 * that take a connection pick receivable ids and load each through CupomDaConta, and the ones
 * without a connection format the resulting TCupomCarne rows. Keeping amounts and dates typed
 * until the second step lets the coupon code compare and subtract them. No state is kept between
 * calls, and a chosen receivable that isn't found gives an empty result.
 */
#include "backoffice/finance/boleto/billing/printing/dados_documentos.h"

#include "backoffice/finance/boleto/billing/documentos_cobranca.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// A null column reads as an empty string and padding is cut off, so callers can join and test the
// result without checking for null.
QString T(Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Trims just the two ends of the joined text. Separators are ordinary parts, so an empty part in
// the middle keeps the separators around it, while an empty first or last part leaves no blanks at
// the edge.
QString Junta(std::initializer_list<QString> partes)
{
    QString s;
    for (const QString &p : partes)
        s += p;
    return s.trimmed();
}

// A date that isn't set, such as the settlement date of an open receivable, prints as blank.
QString DataTexto(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Takes a single row of V_EMITENTE. Without one, the issuer comes back with its default values and
// the documents print without issuer data.
TEmitenteDocumento LeEmitenteDocumento(platform::db::Connection &conexao)
{
    TEmitenteDocumento e;
    Query q(conexao,
            QStringLiteral("select first 1 NOME, NOME_FANTA, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, "
                           "END_NUMERO, END_COMPLE, END_BAIRRO, END_CEP, CIDADE, UF, DDD_COMER, FONE_COMER, "
                           "LOGO from V_EMITENTE"));
    q.open();
    if (q.eof())
        return e;
    e.nome = T(q, "NOME");
    e.nomeFanta = T(q, "NOME_FANTA");
    e.cnpj = T(q, "CNPJ");
    e.inscEstadual = T(q, "INSC_ESTAD");
    e.endereco = Junta({T(q, "END_TIPO"), QStringLiteral(" "), T(q, "END_LOGRAD"), QStringLiteral(", "),
                        T(q, "END_NUMERO"), QStringLiteral(" - "), T(q, "END_COMPLE"), QStringLiteral(" - "),
                        T(q, "END_BAIRRO")});
    e.cidade = T(q, "CIDADE");
    e.uf = T(q, "UF");
    e.cepCidadeUf = T(q, "END_CEP") + QStringLiteral(" - ") + e.cidade + QStringLiteral(" - ") + e.uf;
    e.telefone = u'(' + T(q, "DDD_COMER") + QStringLiteral(") ") + T(q, "FONE_COMER");
    // LOGO holds the bytes of an image file, whose format is detected while loading. Bytes that
    // can't be read leave the image null, and the rest of the issuer is still returned.
    if (!q.field(QStringLiteral("LOGO")).isNull())
        e.logo.loadFromData(q.field(QStringLiteral("LOGO")).asBytes());
    return e;
}

// The CPF wins over the CNPJ and the identity card over the state registration; the second of each
// pair is used when the first is empty. The address comes from the registration data, whatever
// collection address the customer has.
TClienteDocumento ClienteDoCarne(const TClienteCobranca &c)
{
    TClienteDocumento d;
    const QString id = QString::number(c.idCliente);
    d.codigoNome = id + QStringLiteral(" - ") + c.nome;
    d.linha = d.codigoNome + QStringLiteral(" - ") + (!c.cpf.isEmpty() ? c.cpf : c.cnpj);
    d.nome = c.nome;
    const TEnderecoCliente &e = c.cadastro;
    d.endereco = Junta({e.tipo, QStringLiteral(" "), e.logradouro, QStringLiteral(" - "), e.complemento,
                        QStringLiteral(", "), e.numero, QStringLiteral(" "), e.bairro});
    d.cep = e.cep;
    d.municipio = e.cidade;
    d.uf = e.uf;
    d.cpfCnpj = !c.cpf.isEmpty() ? c.cpf : c.cnpj;
    d.rgIe = !c.identidade.isEmpty() ? c.identidade : c.inscEstadual;
    return d;
}

// Starts from the booklet's customer to get the name and document fields, then overwrites the
// address, postcode, city and state together, so the four come from the same address.
TClienteDocumento ClienteDaDuplicata(const TClienteCobranca &c, bool usaCobranca)
{
    TClienteDocumento d = ClienteDoCarne(c);
    // The condition groups as (usaCobranca && c.cobranca.existe): a customer without a collection
    // address falls back to the registration one even when the collection address is asked for.
    const TEnderecoCliente &e = usaCobranca && c.cobranca.existe ? c.cobranca : c.cadastro;
    d.endereco = Junta({e.tipo, QStringLiteral(" "), e.logradouro, QStringLiteral(", "), e.numero,
                        QStringLiteral(" - "), e.complemento, QStringLiteral(" - "), e.bairro});
    d.cep = e.cep;
    d.municipio = e.cidade;
    d.uf = e.uf;
    return d;
}

std::vector<TCupomImpressao> CuponsImpressao(const std::vector<TCupomCarne> &cupons,
                                             const QString &rotuloParcela)
{
    std::vector<TCupomImpressao> r;
    // Coupons are numbered by their place in the list, starting at 1, so the caller's order
    // decides the number printed, not the document's own suffix.
    int contador = 0;
    for (const TCupomCarne &c : cupons) {
        TCupomImpressao i;
        i.documento = c.documento;
        i.numeroCupom = NumeroCupom(++contador, rotuloParcela);
        i.emissao = DataTexto(c.emissao);
        i.vencimento = DataTexto(c.vencimento);
        i.baixa = DataTexto(c.baixa);
        const bool recebido = c.recebido > platform::Currency();
        i.recebido = recebido ? FormataValorDocumento(c.recebido) : QString();
        // Received 105,00 on a value of 100,00 prints 5,00. Received 95,00 gives -5,00 and prints
        // blank, and so does an unpaid coupon, where the difference would be minus the whole
        // value.
        const platform::Currency diferenca = c.recebido - c.valor;
        i.jurosDesc =
            recebido && diferenca > platform::Currency() ? FormataValorDocumento(diferenca) : QString();
        i.valor = FormataValorDocumento(c.valor);
        i.qrCodePix = c.qrCodePix;
        r.push_back(i);
    }
    return r;
}

// The chosen receivable is loaded first because its document gives the prefix and its customer
// limits the search. When it is returned alone, `pendentes` isn't looked at.
std::vector<TCupomCarne> NotasPromissoria(platform::db::Connection &conexao, int idCtaRec, bool todas,
                                          bool pendentes)
{
    std::vector<TCupomCarne> escolhida = CupomDaConta(conexao, idCtaRec);
    if (escolhida.empty())
        return {};
    const QString d = escolhida.front().documento.trimmed();
    // A document without "-", or one that starts with it, has no usable prefix, so the chosen
    // receivable is returned alone even with `todas`.
    const qsizetype traco = d.indexOf(u'-');
    if (!todas || traco <= 0)
        return escolhida;
    const QString prefixo = d.left(traco + 1);
    // The left joins keep receivables that have no payment row; for those the coalesce turns the
    // missing form into 5, so they pass the credit test. The number of the payment is cast to text
    // because the link table's column is compared as text.
    Query q(conexao,
            QStringLiteral(
                "select V.ID_CTAREC from V_CONTAS_RECEBER V left join TB_NFV_CTAREC L on L.ID_CTAREC = "
                "V.ID_CTAREC left join TB_NFVENDA_FMAPAGTO_NFCE P on cast(P.ID_NUMPAG as varchar(10)) = "
                "L.ID_NUMPAG where V.DOCUMENTO starting with :P and char_length(V.DOCUMENTO) between :MIN "
                "and :MAX and V.ID_CLIENTE = :CLI and (coalesce(P.ID_FMANFCE, 5) = 5 or P.MEIO_PAGTO in "
                "('16', '17', '18', '19'))") +
                (pendentes ? QStringLiteral(" and V.DT_BAIXA is null") : QString()) +
                QStringLiteral(" order by V.DOCUMENTO"));
    q.param(QStringLiteral("P")).setString(prefixo);
    // The length limits keep to suffixes of one or two characters: for "1234-1" the prefix is
    // "1234-", the limits are 6 and 7, and "1234-12" matches while "1234-123" doesn't.
    q.param(QStringLiteral("MIN")).setInteger(int(prefixo.size()) + 1);
    q.param(QStringLiteral("MAX")).setInteger(int(prefixo.size()) + 2);
    q.param(QStringLiteral("CLI")).setInteger(escolhida.front().idCliente);
    std::vector<TCupomCarne> notas;
    for (q.open(); !q.eof(); q.next()) {
        auto c = CupomDaConta(conexao, q.field(0).asInteger());
        if (!c.empty())
            notas.push_back(c.front());
    }
    return notas;
}

std::vector<TPromissoriaImpressao> NotasImpressao(const std::vector<TCupomCarne> &notas)
{
    std::vector<TPromissoriaImpressao> r;
    // The values fill TPromissoriaImpressao by position, so their order must follow the order of
    // its members.
    for (const TCupomCarne &n : notas)
        r.push_back({n.documento, DataExtensoDocumento(n.vencimento), FormataValorDocumento(n.valor),
                     FraseVencimentoPromissoria(n.vencimento), ExtensoMaiusculas(n.valor),
                     DataExtensoDocumento(n.emissao)});
    return r;
}

// Instalments are found in one of two ways: by a key column (coupon, else sale invoice, else the
// receivable itself) or, when neither link exists, by the prefix of the document. In both ways the
// invoice total ignores `pendentes`, so it stays the same when the list is narrowed to open
// instalments.
TParcelasDuplicata ParcelasDuplicata(platform::db::Connection &conexao, int idCtaRec, bool pendentes)
{
    TParcelasDuplicata p;
    const auto escolhida = CupomDaConta(conexao, idCtaRec);
    if (escolhida.empty())
        return p;
    p.escolhida = escolhida.front();
    Query o(conexao,
            QStringLiteral("select ID_CUPOM, ID_NFVENDA from V_CONTAS_RECEBER where ID_CTAREC = :ID"));
    o.param(QStringLiteral("ID")).setInteger(idCtaRec);
    o.open();
    const bool cupom = !o.field(0).isNull();
    const bool nota = !o.field(1).isNull();
    const QString d = p.escolhida.documento.trimmed();
    QString filtro, filtroTotal;
    QString prefixo;
    // A document of fewer than two characters can't give a prefix: cutting its last character
    // would leave nothing, and an empty prefix would match each document of the customer.
    if (cupom || nota || d.size() < 2) {
        const QString coluna = cupom  ? QStringLiteral("ID_CUPOM")
                               : nota ? QStringLiteral("ID_NFVENDA")
                                      : QStringLiteral("ID_CTAREC");
        filtro = QStringLiteral("V.") + coluna + QStringLiteral(" = :K");
        filtroTotal = filtro;
        // Rows of type 'P' add what was received, and rows of type 'T' or without a type add their
        // value. A 'P' row with 40,00 received and an untyped row of 60,00 give 100,00.
        Query t(conexao,
                QStringLiteral(
                    "select coalesce(sum(case when V.TIP_RECBTO = 'P' then V.VLR_RECEBIDO else 0 end), "
                    "0) + coalesce(sum(case when V.TIP_RECBTO is null or V.TIP_RECBTO = 'T' then "
                    "V.VLR_CTAREC else 0 end), 0) from V_CONTAS_RECEBER V where ") +
                    filtroTotal);
        t.param(QStringLiteral("K"))
            .setInteger(cupom  ? o.field(0).asInteger()
                        : nota ? o.field(1).asInteger()
                               : idCtaRec);
        t.open();
        p.totalFatura = t.field(0).asCurrency();
        Query q(conexao, QStringLiteral("select V.ID_CTAREC from V_CONTAS_RECEBER V where ") + filtro +
                             (pendentes ? QStringLiteral(" and V.DT_BAIXA is null") : QString()) +
                             QStringLiteral(" order by V.DOCUMENTO"));
        q.param(QStringLiteral("K"))
            .setInteger(cupom  ? o.field(0).asInteger()
                        : nota ? o.field(1).asInteger()
                               : idCtaRec);
        for (q.open(); !q.eof(); q.next())
            p.parcelas.push_back(CupomDaConta(conexao, q.field(0).asInteger()).front());
        return p;
    }
    // Examples: "A12" loses its last character and gives "A1"; "1234-1" keeps its leading digits,
    // "1234"; "12345", being digits throughout, gives "1234". The prefix has at least one
    // character here, as the document has two or more.
    if (!d.front().isDigit()) {
        prefixo = d.chopped(1);
    } else {
        qsizetype n = 0;
        while (n < d.size() && d.at(n).isDigit())
            ++n;
        prefixo = n == d.size() ? d.chopped(1) : d.left(n);
    }
    // Prefixes can repeat between customers, so the customer is part of both queries. This total
    // adds the full value of each matching receivable, whatever its type of receipt.
    Query t(conexao, QStringLiteral(
                         "select coalesce(sum(V.VLR_CTAREC), 0) from V_CONTAS_RECEBER V where V.ID_CLIENTE = "
                         ":CLI and V.DOCUMENTO starting with :P"));
    t.param(QStringLiteral("CLI")).setInteger(p.escolhida.idCliente);
    t.param(QStringLiteral("P")).setString(prefixo);
    t.open();
    p.totalFatura = t.field(0).asCurrency();
    Query q(conexao,
            QStringLiteral("select V.ID_CTAREC from V_CONTAS_RECEBER V where V.ID_CLIENTE = :CLI and "
                           "V.DOCUMENTO starting with :P") +
                (pendentes ? QStringLiteral(" and V.TIP_RECBTO is null") : QString()) +
                QStringLiteral(" order by V.DOCUMENTO"));
    q.param(QStringLiteral("CLI")).setInteger(p.escolhida.idCliente);
    q.param(QStringLiteral("P")).setString(prefixo);
    for (q.open(); !q.eof(); q.next())
        p.parcelas.push_back(CupomDaConta(conexao, q.field(0).asInteger()).front());
    return p;
}

std::vector<TDuplicataImpressao> DuplicatasImpressao(const std::vector<TCupomCarne> &parcelas)
{
    std::vector<TDuplicataImpressao> r;
    // Values go in by position: value, document, due date, amount in words. This must stay the
    // order of the members of TDuplicataImpressao.
    for (const TCupomCarne &c : parcelas)
        r.push_back({FormataValorDocumento(c.valor), c.documento, DataTexto(c.vencimento),
                     ExtensoMaiusculas(c.valor)});
    return r;
}

} // namespace tavil::backoffice
