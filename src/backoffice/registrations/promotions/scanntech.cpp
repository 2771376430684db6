/*
 * Exchanges promotions, sales and daily closings with the service and stores the fetched
 * promotions in Firebird. A fetch runs in two steps: BuscaPromocoes downloads and parses the
 * answer into the member lists, and GravaPromocoes then writes the lists passed to it together
 * with the payment forms held in the object, so the fill must come first on the same object.
 * Uploads turn each movement into JSON with the converters of scanntech_types and go out through
 * Post, which logs the body before sending. Resend requests travel the other way: the service
 * names days, and their sent flags are set back to 0. The helpers at the top read loosely typed
 * JSON, either tolerating a bad value or raising EScannTech with the field's name.
 */
#include "backoffice/registrations/promotions/scanntech.h"

#include <map>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include "platform/core/cp1252.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/system/file_version.h"

namespace tavil::backoffice {

namespace db = platform::db;
namespace net = platform::net;
using json = nlohmann::json;

namespace {

// Keys whose string value is masked wherever they occur in a logged body. They must match the
// names written by MovimentoObjeto; a sensitive key added there needs adding here too.
const char *kChavesSensiveis[] = {"documentoCliente", "bin", "ultimosDigitosTarjeta", "numeroAutorizacion"};

// Keeps the length in UTF-8 bytes, so "123456" is logged as "******" and an empty value stays
// visibly empty.
std::string Mascara(const std::string &valor)
{
    return std::string(valor.size(), '*');
}

// Walks the whole tree and changes it in place, so it needs a private copy of the data. Matching
// is by exact key name at any depth.
void MascaraJson(json &j)
{
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool sensivel = false;
            for (const char *c : kChavesSensiveis)
                sensivel = sensivel || it.key() == c;
            if (sensivel && it->is_string())
                *it = Mascara(it->get<std::string>());
            else if (it.key() == "bines" && it->is_array()) {
                // The elements of an array have no key of their own, so the strings under "bines"
                // must be masked here, while the parent key is still known.
                for (auto &b : *it)
                    if (b.is_string())
                        b = Mascara(b.get<std::string>());
            } else {
                MascaraJson(*it);
            }
        }
    } else if (j.is_array()) {
        for (auto &e : j)
            MascaraJson(e);
    }
}

// A JSON value (object member) by name, falling back to a second object.
const json *Membro(const json &o, const char *chave, const json *reserva = nullptr)
{
    // A member that is present but null counts as absent, so the fallback object is asked in that
    // case too.
    if (o.is_object()) {
        auto it = o.find(chave);
        if (it != o.end() && !it->is_null())
            return &*it;
    }
    // The second call passes no fallback, which ends the recursion after one step. The result
    // points into the caller's JSON and is valid only while that object lives unchanged.
    if (reserva)
        return Membro(*reserva, chave);
    return nullptr;
}

QString ComoTexto(const json *v)
{
    // Null and absent both become an empty text, which lets callers pass the result of Membro
    // straight in.
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    // Other types are written as JSON, so a code sent as the number 10 and one sent as the string
    // "10" both give 10. Strings are handled above because dump would put quotes around them.
    return QString::fromStdString(v->dump());
}

// A number written as a JSON number or as a text with "." or "," for decimals.
bool ComoNumero(const json *v, double *saida)
{
    if (!v)
        return false;
    if (v->is_number()) {
        *saida = v->get<double>();
        return true;
    }
    // On failure the output is left untouched, so callers set their default before the call.
    if (!v->is_string())
        return false;
    QString t = QString::fromStdString(v->get<std::string>()).trimmed();
    bool ok = false;
    double d = t.toDouble(&ok);
    // The comma is tried only after a plain parse fails: "12.5" is read at once, "12,5" on the
    // second try. "1.234,50" becomes "1.234.50" and is refused, since thousands separators are not
    // supported.
    if (!ok) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        d = t.toDouble(&ok);
    }
    if (ok)
        *saida = d;
    return ok;
}

// An absent, null or unreadable value stops the reading of the answer, and the message carries the
// field name and the text received.
double NumeroObrigatorio(const json *v, const char *nome)
{
    double d = 0;
    if (!ComoNumero(v, &d))
        throw EScannTech(
            QStringLiteral("Valor inválido em \"%1\": %2").arg(QString::fromLatin1(nome), ComoTexto(v)));
    return d;
}

int InteiroObrigatorio(const json *v, const char *nome)
{
    const double d = NumeroObrigatorio(v, nome);
    // Refuses fractions instead of cutting them: 2.0 passes and gives 2, while 2.5 differs from
    // its whole part and raises.
    if (d != double(qint64(d)))
        throw EScannTech(
            QStringLiteral("Valor inválido em \"%1\": %2").arg(QString::fromLatin1(nome), ComoTexto(v)));
    return int(d);
}

QDate DataObrigatoria(const json *v, const char *nome)
{
    // The first ten characters drop any time part: "2024-05-10T00:00:00" is read as 10 May 2024.
    // An absent field gives an empty text, hence an invalid date and an exception.
    const QDate d = QDate::fromString(ComoTexto(v).left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EScannTech(
            QStringLiteral("Data inválida em \"%1\": %2").arg(QString::fromLatin1(nome), ComoTexto(v)));
    return d;
}

const json &Array(const json *v)
{
    // Static because a reference to it is returned and iterated by the caller. An absent member or
    // one of another type thus behaves as an empty list.
    static const json vazio = json::array();
    return v && v->is_array() ? *v : vazio;
}

} // namespace

TScannTech::TScannTech(const QString &AUsuarioScanntech, const QString &ASenhaScanntech, int AEmpresa,
                       int ALoja, int ANumCaja, const QString &AURL, bool AEnvioLote,
                       db::Connection &AConexao, net::HttpClientOptions opcoesHttp)
    : fUsuario(AUsuarioScanntech), fSenha(ASenhaScanntech), fEmpresa(AEmpresa), fLoja(ALoja),
      FNumCaja(QString::number(ANumCaja)), fURL(AURL), FEnvioLote(AEnvioLote), FConexao(AConexao),
      FHttp(std::move(opcoesHttp))
{
    // The paths appended later begin with a slash, so all trailing ones are removed to avoid a
    // double slash.
    while (fURL.endsWith(QLatin1Char('/')))
        fURL.chop(1);
    // The two versions are read once and reused in the headers of each request. Without a row they
    // stay empty.
    db::Transaction tr(FConexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(FConexao, QStringLiteral("select TAVIL, CFE from RDB$SUP"), &tr);
    q.open();
    if (!q.eof()) {
        FVersaoTavil = q.field(0).asString();
        FVersaoCFE = q.field(1).asString();
    }
}

// The day is part of the name, so 5 March 2024 gives ScannTech_05032024.log and a new day starts a
// new file.
QString TScannTech::ArquivoLog(const QDate &dia)
{
    return platform::programFolder() + QStringLiteral("/ScannTechLog/ScannTech_") +
           dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
}

QString TScannTech::MascaraDadosSensiveis(const QString &texto)
{
    json j;
    QString erro;
    // Text that does not parse as JSON comes back as it stands. Parsed text is written again from
    // the tree, so the log shows it compact and with sorted keys, not byte for byte as sent.
    if (!shared::json_campos::leJsonSimples(texto.toUtf8(), j, erro))
        return texto;
    MascaraJson(j);
    return QString::fromStdString(j.dump());
}

void TScannTech::RegistraLog(const QString &texto, const QString &dados)
{
    // The clock is read once, so the file name and the line times agree even when a call runs
    // across midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString arquivo = ArquivoLog(agora.date());
    // The folder is created on demand, before the open, because opening a file for append does not
    // create missing directories.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return; // the log never stops the exchange
    QTextStream out(&f);
    const QString hora = agora.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    out << hora << " - " << texto << "\n";
    // Masking applies to this second argument. Bodies that carry customer data belong here and not
    // in the first one, which is written as given.
    if (!dados.isEmpty())
        out << hora << " - " << MascaraDadosSensiveis(dados) << "\n";
}

// Builds the headers anew for each request. Since the scheme is checked here, a request that takes
// its headers from this method stops with EScannTech before anything is sent.
net::HttpHeaders TScannTech::Cabecalhos() const
{
    // the user and the password go in every request: never to a plain address
    if (!fURL.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw EScannTech(QStringLiteral("O endereço do serviço de promoções (%1) não é https: usuário e senha só "
                                        "são enviados por https. Corrija o endereço nas configurações.")
                             .arg(fURL));
    // User and password are joined by a colon and encoded as single-byte Windows text before
    // Base64. An accented letter such as "ã" is therefore one byte, where UTF-8 would give two and
    // change the credentials.
    const QByteArray credenciais = platform::toCp1252(fUsuario + QLatin1Char(':') + fSenha).toBase64();
    return {
        {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
        {"Accept-Charset", "UTF-8, *;q=0.8"},
        {"Authorization", "Basic " + credenciais},
        {"backEnd-version", (FVersaoTavil + QLatin1Char('.') + shared::VersaoProgramaEmbutida()).toUtf8()},
        {"pdv-version", FVersaoCFE.toUtf8()}};
}

// Common start of the upload and resend paths: company 12 and shop 3 give
// /api-minoristas/api/v2/minoristas/12/locales/3 after the base address. The promotions query
// lives under a different root and builds its own path.
QString TScannTech::Prefixo() const
{
    return fURL + QStringLiteral("/api-minoristas/api/v2/minoristas/") + QString::number(fEmpresa) +
           QStringLiteral("/locales/") + QString::number(fLoja);
}

net::HttpResponse TScannTech::Post(const QString &endereco, const QByteArray &corpo)
{
    // Logged before the headers are built, so the attempt leaves a trace even if the address is
    // refused or the connection fails.
    RegistraLog(endereco, QString::fromUtf8(corpo));
    net::HttpHeaders h = Cabecalhos();
    h.emplace_back("Content-Type", "application/json");
    return FHttp.post(endereco, corpo, h);
}

// Downloads the promotions and hands the body to LeRespostaPromocoes. The database is not touched
// here.
void TScannTech::BuscaPromocoes()
{
    const QString endereco = fURL + QStringLiteral("/pmkt-rest-api/v2/minoristas/") +
                             QString::number(fEmpresa) + QStringLiteral("/locales/") +
                             QString::number(fLoja) + QStringLiteral("/promociones?estado=ACEPTADA");
    RegistraLog(endereco);
    QByteArray resposta;
    int status = 0;
    try {
        const net::HttpResponse r = FHttp.get(endereco, Cabecalhos());
        resposta = r.body;
        status = r.status;
    } catch (const net::HttpError &e) {
        RegistraLog(QStringLiteral("Falha na comunicação: ") + e.message());
    }
    RegistraLog(QStringLiteral("Response"), QString::number(status));
    const QString texto = QString::fromUtf8(resposta);
    // The text is also searched because an error page may carry the refusal without a 401 status.
    // This check comes before the empty-body one, so a 401 without a body is still reported as an
    // authentication error.
    if (status == 401 || texto.contains(QStringLiteral("HTTP Status 401 - Unauthorized")))
        throw EScannTech(QStringLiteral("Erro de autenticação. \r\r") + texto);
    if (resposta.trimmed().isEmpty())
        throw EScannTech(QStringLiteral("Json não recuperado."));
    LeRespostaPromocoes(resposta);
}

void TScannTech::LeRespostaPromocoes(const QByteArray &resposta)
{
    // The old lists go first, so a failed read cannot leave the previous answer in place. An
    // exception in the middle of the loop leaves the entries read so far, and these should not be
    // stored.
    FListaPromocoes.clear();
    FListaItensPromocao.clear();
    FListaItensBeneficios.clear();
    FFormasPagoRootList.clear();
    json raiz;
    try {
        // Parser exceptions are turned into EScannTech, so callers have one type to handle for a
        // malformed answer.
        raiz = shared::json_campos::leJsonSimplesOuLanca(resposta);
    } catch (const json::exception &e) {
        throw EScannTech(QStringLiteral("Resposta inválida do serviço de promoções: ") +
                         QString::fromUtf8(e.what()));
    }
    if (!raiz.is_object())
        throw EScannTech(QStringLiteral("Resposta inválida do serviço de promoções."));
    double total = 0;
    // No promotions is a normal result: the lists stay empty and nothing is raised. Storing those
    // empty lists afterwards marks all the stored promotions as rejected.
    if (!ComoNumero(Membro(raiz, "total"), &total) || total <= 0)
        return;
    for (const json &promo : Array(Membro(raiz, "results"))) {
        double idNum = 0;
        ComoNumero(Membro(promo, "id"), &idNum);
        const int id = int(idNum);
        const json *detalhes = Membro(promo, "detalles");
        // Stands in for a missing "detalles" or "condiciones". It must live as long as the
        // references det and cond, which may be bound to it.
        const json vazio = json::object();
        const json &det = detalhes && detalhes->is_object() ? *detalhes : vazio;
        const TTipoPromocoes tipoPromocao = TextoParaTipoPromocao(ComoTexto(Membro(promo, "tipo")));
        double valor = 0;
        // The member holding the value depends on the type: LLEVA_PAGA reads "paga", so {"paga":
        // 2} gives 2. ADICIONAL_REGALO has no such key and keeps 0, as does an unreadable value.
        const QString chaveValor = ChaveValorTipoPromocao(tipoPromocao);
        if (!chaveValor.isEmpty() && !ComoNumero(Membro(det, chaveValor.toLatin1().constData()), &valor))
            valor = 0;

        const json *condicoes = Membro(det, "condiciones");
        const json &cond = condicoes && condicoes->is_object() ? *condicoes : vazio;
        TFormasPagoRoot raizFormas;
        for (const json &f : Array(Membro(cond, "formasPago"))) {
            TFormasPago fp;
            // Each form carries the promotion's id, which GravaPromocoes later uses to find the
            // forms that belong to a promotion.
            fp.Id = id;
            double cod = 0;
            ComoNumero(Membro(f, "codigoTipoPago"), &cod);
            fp.CodigoTipoPago = int(cod);
            fp.Descripcion = ComoTexto(Membro(f, "descripcion"));
            for (const json &b : Array(Membro(f, "bines")))
                fp.Bines << ComoTexto(&b);
            raizFormas.FormasPago.push_back(fp);
        }
        // Added even when it holds no forms, so there is one entry per promotion in the order of
        // the answer.
        FFormasPagoRootList.push_back(raizFormas);

        // One list entry per condition item, all with the same ID. GravaPromocoes reduces them to
        // one row, while the articles of all items are kept.
        for (const json &item : Array(Membro(cond, "items"))) {
            TSTPromocoes p;
            p.ID = id;
            p.QTD = NumeroObrigatorio(Membro(item, "cantidad"), "cantidad");
            // The item's own type, limit and dates win, and the promotion's are used when the item
            // has none. The quantity has no fallback and must be on the item.
            p.TipoPromocao = TextoParaTipoPromocao(ComoTexto(Membro(item, "tipo", &promo)));
            p.Det = valor;
            p.LimitePorCupom = InteiroObrigatorio(Membro(item, "limitePromocionesPorTicket", &promo),
                                                  "limitePromocionesPorTicket");
            p.Inicio = DataObrigatoria(Membro(item, "vigenciaDesde", &promo), "vigenciaDesde");
            p.Fim = DataObrigatoria(Membro(item, "vigenciaHasta", &promo), "vigenciaHasta");
            FListaPromocoes.push_back(p);
            for (const json &a : Array(Membro(item, "articulos")))
                FListaItensPromocao.push_back(
                    {id, ComoTexto(Membro(a, "nombre")), ComoTexto(Membro(a, "codigoBarras")), 0});
        }
        const json *beneficios = Membro(det, "beneficios");
        if (beneficios && beneficios->is_object()) {
            for (const json &item : Array(Membro(*beneficios, "items"))) {
                const int quantidade = InteiroObrigatorio(Membro(item, "cantidad"), "cantidad");
                for (const json &a : Array(Membro(item, "articulos")))
                    FListaItensBeneficios.push_back({id, ComoTexto(Membro(a, "nombre")),
                                                     ComoTexto(Membro(a, "codigoBarras")), quantidade});
            }
        }
    }
}

void TScannTech::GravaPromocoes(const std::vector<TSTPromocoes> &AListaPromocoes,
                                const std::vector<TSTPromocoesItens> &AListaItensPromocao,
                                const std::vector<TSTPromocoesItens> &AListaBeneficios)
{
    // One row per promotion: the last entry of a promotion with several condition items.
    std::vector<int> ordem;
    // For entries with IDs 7, 9, 7 the order is 7, 9 and the data kept for 7 is that of the third
    // entry. The separate vector is needed because the map alone would sort by ID.
    std::map<int, TSTPromocoes> ultima;
    for (const auto &p : AListaPromocoes) {
        if (!ultima.count(p.ID))
            ordem.push_back(p.ID);
        ultima[p.ID] = p;
    }
    // The payment forms of a promotion: those of its last answer entry.
    std::map<int, const TFormasPagoRoot *> formas;
    // The map points into the member list, which must not change while this method runs.
    // Promotions without payment forms get no key here and are skipped in the loop below.
    for (const auto &raiz : FFormasPagoRootList)
        for (const auto &f : raiz.FormasPago)
            formas[f.Id] = &raiz;

    db::Transaction tr(FConexao);
    // Marks everything first, and the inserts below write 0. With 5 and 7 stored and 7 and 9
    // fetched, 5 ends up rejected while 7 and 9 are active. Running it after the inserts would
    // reject the new rows too.
    db::Query q(FConexao, QStringLiteral("update TB_PROMOCOES set REJEITADA = 1"), &tr);
    q.execute();
    db::Query exclui(FConexao, QStringLiteral("delete from TB_PROMOCOES where ID = :ID"), &tr);
    db::Query insere(
        FConexao,
        QStringLiteral("insert into TB_PROMOCOES (ID, QTD, TIPO, DET, LIMITE, INICIO, FIM, REJEITADA, "
                       "SCANNTECH) values (:ID, :QTD, :TIPO, :DET, :LIMITE, :INICIO, :FIM, 0, 1)"),
        &tr);
    db::Query forma(
        FConexao,
        QStringLiteral("insert into TB_PROMOCOES_FORMA_PGTO (ID, DESCRICAO, PROMOCOES_ID, CODIGO_TIPO_PGTO) "
                       "values (:ID, :DESCRICAO, :PROMOCOES_ID, :CODIGO)"),
        &tr);
    db::Query bin(
        FConexao,
        QStringLiteral(
            "insert into TB_PROMOCOES_FORMA_PGTO_BIN (PROMOCOES_FORMA_PGTO_ID, BIN) values (:ID, :BIN)"),
        &tr);
    db::Query novoId(
        FConexao, QStringLiteral("select gen_id(GEN_TB_PROMOCOES_FORMA_PGTO_ID, 1) from RDB$DATABASE"), &tr);
    for (int id : ordem) {
        const TSTPromocoes &p = ultima[id];
        // The old row goes before the insert, so a promotion already stored is replaced under the
        // same ID.
        exclui.param(QStringLiteral("ID")).setInteger(id);
        exclui.execute();
        insere.param(QStringLiteral("ID")).setInteger(id);
        insere.param(QStringLiteral("QTD")).setCurrency(platform::Currency::fromDouble(p.QTD));
        insere.param(QStringLiteral("TIPO")).setString(TipoPromocaoParaTexto(p.TipoPromocao));
        insere.param(QStringLiteral("DET")).setCurrency(platform::Currency::fromDouble(p.Det));
        insere.param(QStringLiteral("LIMITE")).setInteger(p.LimitePorCupom);
        insere.param(QStringLiteral("INICIO")).setDate(p.Inicio);
        insere.param(QStringLiteral("FIM")).setDate(p.Fim);
        insere.execute();
        auto it = formas.find(id);
        if (it == formas.end())
            continue;
        for (const TFormasPago &f : it->second->FormasPago) {
            // Closed and opened again for each form so that the generator advances; reading the
            // same result twice would repeat the id. The id is fetched beforehand because the BIN
            // rows refer to it.
            novoId.close();
            novoId.open();
            const int idForma = novoId.field(0).asInteger();
            forma.param(QStringLiteral("ID")).setInteger(idForma);
            forma.param(QStringLiteral("DESCRICAO")).setString(f.Descripcion);
            forma.param(QStringLiteral("PROMOCOES_ID")).setInteger(id);
            forma.param(QStringLiteral("CODIGO")).setInteger(f.CodigoTipoPago);
            forma.execute();
            for (const QString &b : f.Bines) {
                bin.param(QStringLiteral("ID")).setInteger(idForma);
                bin.param(QStringLiteral("BIN")).setString(b);
                bin.execute();
            }
        }
    }
    db::Query artigo(
        FConexao,
        QStringLiteral("insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, PRODUTONOME, CODIGOBARRAS) values "
                       "(gen_id(GEN_TB_ITEM_PROMOCAO, 1), :IDPROMOCAO, :NOME, :CODIGO)"),
        &tr);
    for (const auto &a : AListaItensPromocao) {
        artigo.param(QStringLiteral("IDPROMOCAO")).setInteger(a.IDPromocao);
        artigo.param(QStringLiteral("NOME")).setString(a.NomeProduto);
        artigo.param(QStringLiteral("CODIGO")).setString(a.CodigoBarras);
        artigo.execute();
    }
    db::Query beneficio(
        FConexao,
        QStringLiteral("insert into TB_PROMOCOES_ITENS_BENEF (IDPROMOCAO, PRODUTONOME, CODIGOBARRAS, "
                       "QUANTIDADE) values (:IDPROMOCAO, :NOME, :CODIGO, :QTD)"),
        &tr);
    db::Query qtdBeneficio(
        FConexao, QStringLiteral("update TB_PROMOCOES set QTD_BENEFICIO = :QTD_BENEFICIO where id = :id"),
        &tr);
    for (const auto &b : AListaBeneficios) {
        beneficio.param(QStringLiteral("IDPROMOCAO")).setInteger(b.IDPromocao);
        beneficio.param(QStringLiteral("NOME")).setString(b.NomeProduto);
        beneficio.param(QStringLiteral("CODIGO")).setString(b.CodigoBarras);
        beneficio.param(QStringLiteral("QTD")).setInteger(b.Quantidade);
        beneficio.execute();
        // Runs once per benefit article, so the last one decides: quantities 1 and then 2 for a
        // promotion leave QTD_BENEFICIO at 2. It must follow the promotion inserts, because it
        // updates their rows.
        qtdBeneficio.param(QStringLiteral("QTD_BENEFICIO")).setInteger(b.Quantidade);
        qtdBeneficio.param(QStringLiteral("id")).setInteger(b.IDPromocao);
        qtdBeneficio.execute();
    }
    tr.commit();
}

// Sends one request per sale, in the given order, and returns the status of the last one, or 0 for
// an empty list. An exception stops the loop, though the sales before it have already gone out.
int TScannTech::EnviaVendas(const std::vector<TMOVIMENTO_SC> &AMovimentos)
{
    int status = 0;
    const QString endereco =
        Prefixo() + QStringLiteral("/cajas/") + FNumCaja + QStringLiteral("/movimientos");
    for (const TMOVIMENTO_SC &m : AMovimentos) {
        const net::HttpResponse r = Post(endereco, MovimentoParaJson(m));
        RegistraLog(QStringLiteral("Statuscode"), QString::number(r.status));
        RegistraLog(QStringLiteral("Response"), QString::fromUtf8(r.body));
        status = r.status;
    }
    return status;
}

std::unique_ptr<TScannTechLoteResponse>
TScannTech::EnviaVendasLote(const std::vector<TMOVIMENTO_SC> &AMovimentos)
{
    // An empty batch sends nothing and gives an empty response, so the caller gets an object in
    // either case.
    if (AMovimentos.empty())
        return std::make_unique<TScannTechLoteResponse>();
    const QString endereco =
        Prefixo() + QStringLiteral("/cajas/") + FNumCaja + QStringLiteral("/movimientos/lotes");
    const net::HttpResponse r = Post(endereco, LoteMovimentosParaJson(AMovimentos));
    // The answer is parsed before it is logged, and the log line is rebuilt from the parsed
    // fields, so it shows just the keys that LeLoteResponse knows.
    auto resposta = std::make_unique<TScannTechLoteResponse>(LeLoteResponse(r.body));
    RegistraLog(QStringLiteral("Response"), QString::fromUtf8(LoteResponseParaJson(*resposta)));
    return resposta;
}

// Works as EnviaVendas does, with one request per closing and the last status as the result, 0
// when there are none.
int TScannTech::EnviaFechamento(const std::vector<TMOVIMENTO_FECHAMENTO_SC> &AFechamento, int)
{
    int status = 0;
    const QString endereco =
        Prefixo() + QStringLiteral("/cajas/") + FNumCaja + QStringLiteral("/cierresDiarios");
    for (const auto &f : AFechamento) {
        const net::HttpResponse r = Post(endereco, FechamentoParaJson(f));
        RegistraLog(QStringLiteral("Statuscode"), QString::number(r.status));
        RegistraLog(QStringLiteral("Content"), QString::fromUtf8(r.body));
        status = r.status;
    }
    return status;
}

// Asks one resend list and clears the given pair of flags for each day in it, for all rows of that
// date. Uploading again is left to whoever reads the flags.
void TScannTech::ReenviosDe(const QString &caminho, const QString &campoEnviado, const QString &campoRetorno)
{
    const QString endereco = Prefixo() + caminho;
    RegistraLog(endereco);
    const net::HttpResponse r = FHttp.get(endereco, Cabecalhos());
    RegistraLog(QStringLiteral("Response"), QString::fromUtf8(r.body));
    // The usual "nothing to resend" answer ends here without opening a write transaction.
    if (r.body.trimmed() == "[]")
        return;
    json lista;
    QString erro;
    if (!shared::json_campos::leJsonSimples(r.body, lista, erro) || !lista.is_array())
        throw EScannTech(QStringLiteral("Resposta inválida do serviço de promoções: ") +
                         QString::fromUtf8(r.body));
    db::Transaction tr(FConexao);
    // Column names come from the code (the two pairs of flags).
    db::Query q(FConexao,
                QStringLiteral("update TB_NFE_SCANNTECH set ") + campoEnviado + QStringLiteral(" = 0, ") +
                    campoRetorno + QStringLiteral(" = 0 where DTNFE = :DATA"),
                &tr);
    for (const json &e : lista) {
        const QDate dia =
            QDate::fromString(ComoTexto(Membro(e, "fecha")).left(10), QStringLiteral("yyyy-MM-dd"));
        // A bad date is logged and skipped so that the other days of the same answer are still
        // reset.
        if (!dia.isValid()) {
            RegistraLog(QStringLiteral("Data de reenvio ilegível ignorada: ") +
                        ComoTexto(Membro(e, "fecha")));
            continue;
        }
        q.param(QStringLiteral("DATA")).setDate(dia);
        q.execute();
    }
    tr.commit();
}

void TScannTech::BuscaReenvios()
{
    // The two queries use separate transactions. If the second one raises, the sales flags reset
    // by the first stay committed.
    ReenviosDe(QStringLiteral("/solicitudes/movimientos"), QStringLiteral("ENVIADO_CUPOM"),
               QStringLiteral("CODRETORNO_CUPOM"));
    ReenviosDe(QStringLiteral("/solicitudes/cierresDiarios"), QStringLiteral("ENVIADO_FECHAMENTO"),
               QStringLiteral("CODRETORNO_FECHAMENTO"));
}

} // namespace tavil::backoffice
