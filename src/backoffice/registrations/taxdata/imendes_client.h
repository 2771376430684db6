#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The client of the tax-rule service ("Cadastro Inteligente"): its settings, the request header with the
// issuer's data, one routine per request, and the choice (or creation) of the ICMS rate code that fits a
// rate the service returned. Requests run on the caller's thread; the windows call them off the interface
// thread. Every value that goes into SQL is bound; every text that goes into a request is JSON-escaped.
namespace tavil::backoffice {

using platform::Currency;

// The service's name in messages and the working folder's name.
inline const QString kNomeServicoIMendes = QStringLiteral("Cadastro Inteligente");
// The header's "ver" and the simulator file's "versao".
inline const QString kVersaoIMendes = QStringLiteral("2.0");

// Installation settings of the client, section [IMENDES] of tavil.ini (shipped values in config/padrao.ini).
struct TConfigIMendes
{
    QString endereco; // scheme, host and port; the request paths are appended
    QString login;
    QString senha; // plain, in memory only
    bool ambienteTeste = false;
    bool diagnostico = false;
    QString cnpjTeste;
    QString caBundle;
    QString simulador;      // command that runs the simulation file (empty: none)
    QString pastaSimulador; // proposed folder of the simulation file
    QString downloadSimulador, videoServico, videoFabricante;
};
TConfigIMendes LeConfigIMendes();

// Process-wide values of the client for one program run.
struct TEstadoIMendes
{
    QString UFEmitenteIMendes;
    QString AmbienteIMendes;
    bool ConsultarIPIIMendes = false;
    bool TaxasIguaisIMendes = false;
};
TEstadoIMendes &EstadoIMendes();

// The configuration the request routines use (LeConfigIMendes() until one is set; tests point it at a
// stand-in). Returns the previous one.
std::optional<TConfigIMendes> setConfigIMendes(std::optional<TConfigIMendes> config);
TConfigIMendes ConfigIMendes();

// The folder where the client keeps its texts ("Cadastro Inteligente" under the program's folder, created
// when missing). Replaceable (tests).
QString PastaTrabalhoIMendes();
QString setPastaTrabalhoIMendes(const QString &pasta);

// A JSON string literal of the text (quoted and escaped).
QByteArray TextoJson(const QString &texto);
// `"chave": "valor"` with both escaped.
QByteArray MembroJson(const QString &chave, const QString &valor);

// The issuer's data of the header, read from V_EMITENTE and the parameters.
struct TEmitenteIMendes
{
    QString cnpj; // digits
    QString uf, cnae, crt, codFaixa, regimeEspecial;
    bool simplesNacional = false;
};
TEmitenteIMendes LeEmitenteIMendes(platform::db::Connection &conexao);

// The opening of the request object: `{"cabecalho": {...}` with "cnpj", "uf", "crt", "cnae", "codFaixa",
// "regimeEspecial" (left out when empty or "N"), "amb" and "ver", the outer object left open. Sets
// UFEmitenteIMendes and AmbienteIMendes.
QByteArray MontaCabecalhoIMendes(platform::db::Connection &conexao);

// Keeps only the letters (without accents), digits and the signs " !@#$%()_+-=[],." of the text.
QString Limpar(const QString &texto);

// Whether a bar code is a scale code (7 characters beginning with "2"), which the service is not sent.
bool CodigoBalanca(const QString &codBarra);

// The requests. Each returns its error text (its own first line, "\r\r" and the failure) instead of
// raising; none shows a message unless named.
QString ConsultaStatusClienteIMendes(const QString &cnpj);
QString CadastraClienteIMendes(const QByteArray &texto);
// The answer text as it came, or an error text beginning with "Erro" or "Ocorreu erro".
QString ConsultaSaneamentoIMendes(const QByteArray &requisicao, const QString &cnpj);
struct TProdutoIMendes
{
    QString codigo; // COD_IMENDES
    QString descricao;
};
// Empty or an error text; `produtos` holds what was found (messages as the service's answer tells).
QString ConsultaDescricaoProdutoIMendes(const QString &cnpj, const QString &descricao,
                                        std::vector<TProdutoIMendes> &produtos);
// Empty or an error text; `codigos` holds the codes of the changed products.
QString ConsultaAlteradosIMendes(platform::db::Connection &conexao, const QString &cnpj,
                                 QStringList &codigos);
struct TProdutoDevolvidoIMendes
{
    int id = 0;
    int idIdentificador = 0;
    QString descricao;
    QDate dtInclusao, dtDevolucao;
    QString motivo;
};
QString ConsultaHistoricoIMendes(const QByteArray &requisicao,
                                 std::vector<TProdutoDevolvidoIMendes> &devolvidos);
QString RemoveDevolvidosIMendes(const QByteArray &requisicao);

// Whether a request text or answer is kept in the working folder (diagnostic setting, or the test CNPJ).
bool GuardaTextosIMendes(const QString &cnpj);

// --- Rate codes of TB_TAXA_UF ---------------------------------------------------------------------------

// Where the rate choice works: the connection (and transaction, when given) and the issuer's state whose
// column it reads and writes, and the list of created codes of a batch run (mode "L"; none: nothing kept).
struct TCacheTaxasIMendes;
struct TContextoTaxasIMendes
{
    platform::db::Connection &conexao;
    platform::db::Transaction *transacao = nullptr;
    QString uf;
    QStringList *taxasCriadas = nullptr;
    // The rate rows read once for a whole run (made by the run; none: read at each call). Every code the
    // choice creates or changes is kept in it too.
    std::shared_ptr<TCacheTaxasIMendes> cache;
};
std::shared_ptr<TCacheTaxasIMendes> NovoCacheTaxasIMendes();

// The number written in the local form without trailing zeros ("18", "41,67").
QString NumeroLocalIMendes(Currency valor);
// A number text of the service or of the local form ("18.5", "18,5"); 0 when empty or not a number.
Currency NumeroIMendes(const QString &texto);

// The rate code for a rate returned by the service: symbols "F", "I", "N" give "FFF", "III", "NNN" when
// they exist; "FCP" keeps the FCP row's rate of the state; "T" or empty look up (or create) the row with
// the rate and the bases 100 − reduction and 100 − ST reduction ("N": no ST base). Mode "I" announces a
// created code at once, mode "L" adds it to `taxasCriadas`. Empty when no code applies.
QString AplicaTaxasIMendes(const TContextoTaxasIMendes &ctx, const QString &taxa, const QString &simbolo,
                           const QString &reducao, const QString &reducaoST, const QString &modo);
// The number of the highest automatic code ("C01" ... "C99"), as text ("0" when none).
QString UltimoCodigoTaxaIMendes(const TContextoTaxasIMendes &ctx);
// Inserts the next automatic code; the code, or empty when the insertion failed (after its message).
QString CadastraTaxaIMendes(const TContextoTaxasIMendes &ctx, Currency taxa, Currency base, Currency baseST);
// The description of an automatic code.
QString DescricaoTaxaIMendes(Currency taxa, Currency base, Currency baseST);

// --- Reading answers ------------------------------------------------------------------------------------

// A member as text: strings as they are, numbers in their shortest form, anything else empty.
QString TextoMembro(const QJsonObject &obj, const QString &chave);
// The answer text as a JSON object; nothing when it is not one.
std::optional<QJsonObject> LeRespostaIMendes(const QString &resposta);

} // namespace tavil::backoffice
