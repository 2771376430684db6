#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// The boleto wallet without widgets or database: the wallet record, the per-bank lists and presentation
// (the wallet rows of the bank's file, banks/banco.h: TCarteiraBanco), the generation-mode rules, the field
// rules while editing and the validation of OK, which returns the first failure (message and field) so the
// window only shows it. Banks are told apart by their three-digit clearing code ("001", "756"), never by the
// catalogue's ids.
namespace tavil::backoffice {

// One configured wallet (TB_BANCO_CARTEIRA). Empty numbers are nullopt; the secrets are held as typed.
struct TCarteiraBoleto
{
    int idCtaCart = 0;
    QString tipoCart;
    QString codCedente;
    QString convenio;
    QString especie;
    QString aceite;
    QString localPgto;
    std::optional<qint64> faixaIni, faixaFim, faixaAtu;
    QString linhaInst[5];
    QString formPapel = QStringLiteral("A");
    std::optional<qint64> impressora;
    QString codTransmissao;
    std::optional<qint64> idPortador;
    QString textoBanco;
    QString postoBeneficiario;
    std::optional<platform::Currency> multa, juros;
    std::optional<qint64> protestoDias;
    std::optional<qint64> numRemessa;
    QString jurosTipo;
    QString baixaDevolucao;
    QString tipoCobranca;
    QString codOcorrencia;
    QString codProtesto;
    QString cnab;
    std::optional<qint64> juroMultaAposVcto;
    int ativo = 1;
    QString msgDoc;
    std::optional<qint64> negativarDias;
    QString clientId;
    QString clientSecret;
    QString developerKey;
    int tipoGeracao = 0; // 0 remittance file, 1 the bank's API
    QString boletoHibrido = QStringLiteral("0");
};

// The wallet being edited with what the window keeps while open.
struct TContextoCarteira
{
    TCarteiraBoleto carteira;
    bool nova = true;
    int idCarteira = 0;   // catalogue wallet (TB_BANCO_CART_SIS)
    QString nomeCarteira; // its CARTEIRA ("17-019", "SR")
    int idConta = 0;
    QString descricaoConta, agencia, conta;
    int idBanco = 0;
    QString codBanco; // three digits
    QString nomeBanco;
    // The values read when the window opened (a new wallet has none).
    std::optional<qint64> faixaAtuCarregada;
    std::optional<qint64> numRemessaCarregada;
};

// The bank code as three digits ("1" -> "001").
QString CodigoBanco3(const QString &codigo);

// A new wallet's defaults (the key is set by the caller).
TCarteiraBoleto CarteiraPadrao(const QString &codBanco, std::optional<qint64> impressora);

// The wallet-type list: lines by the catalogue wallet's name, then by the bank.
QStringList ListaTiposCarteira(const QString &nomeCarteira, const QString &codBanco);
// The species lines ("01 CH Cheque" ...; for bank "422" the first reads "01 DM Duplicata Mercantil").
QStringList ListaEspecies(const QString &codBanco);
// The lines of the modality list, the protest-code list of bank "756" and the occurrence list of "341".
QStringList ListaTiposCobranca();
QStringList ListaCodigosProtesto756();
QStringList ListaOcorrencias341();
// The first line that begins with the value (case-insensitive); -1 when none does or the value is empty.
int IndiceQueComeca(const QStringList &linhas, const QString &valor);

// What the bank shows and enables when the window opens (before the generation-mode rules).
struct TApresentacaoBanco
{
    bool faixas = false;
    bool multaJuros = false;       // "Multa (%)", "Juros (%)"
    bool diasProtesto = false;     // "Dias para protesto"
    bool jurosTipoEspecie = false; // the interest period and "Espécie"
    bool rotuloTaxaJuros = false;  // the interest label reads "Taxa de Juros:"
    bool tipoCobranca = false;     // the modality list (bank "001")
    bool listaProtesto756 = false; // the modality list becomes "Código de Protesto:" (bank "756")
    bool protestar756 = false;  // "Protestar", "Dias Corridos"/"Dias Úteis", "Juro/Multa após vencimento"
    bool cnab = false;          // the "CNAB:" selector
    bool ocorrencia341 = false; // "Código da Ocorrência:" and the instruction legend
    bool negativar = false;     // "Dias para Negativar"
    bool geracao = false;       // the generation list "Geração via:" (banks "748", "756", "133")
    bool mensalForcado = false; // bank "077"
    bool postoBeneficiario = true;  // enabled
    bool transmissaoRemessa = true; // "Código Transmissão" and "Núm. da Remessa" enabled
    bool clientId = false;
    bool clientSecret = false;
    bool hibrido = false;
};
TApresentacaoBanco ApresentacaoBanco(const QString &codBanco, const QString &nomeCarteira);

// Whether the bank lets the wallet choose between remittance file and API.
bool OfereceGeracao(const QString &codBanco);

// The generation-mode rules (banks "748", "756", "133"; for the others only the hybrid rule applies).
struct TRegrasGeracao
{
    bool convenioTransmissaoRemessa = true; // "Código do convênio", "Código Transmissão", "Núm. da Remessa"
    bool clientId = false;
    bool clientSecret = false;
    bool developerKey = false;
    bool ferramentas = false;
    bool hibrido = false;         // shown; when false it is also unchecked
    bool juroMultaApos756 = true; // shown (bank "756")
    bool controles756 = true;     // "Espécie", "Protestar", the day types, "Posto Beneficiário" enabled
    bool rotulosCresol = false;   // "Usuário:" / "Senha:"
    bool tipoTravadoApi = false;  // the type list selects "API" and is disabled (bank "133")
    bool tipoPelaLista = false;   // by file: the type list enabled when it has lines (bank "133")
};
TRegrasGeracao RegrasGeracao(const QString &codBanco, bool api, bool exibeHibrido);

// Field rules while editing.
// Leaving "Dias para protesto": 1 or more clears "Dias para Negativar" when above 0.
void SaiDiasProtesto(TCarteiraBoleto &c);
// Leaving "Dias para Negativar" (while the mode is "Remessa" or not offered): the message to show (the focus
// stays in the field), or empty when the rule went through.
QString SaiDiasNegativar(const QString &codBanco, TCarteiraBoleto &c);
// Leaving "Faixa Inicial" after a change: the current position follows when outside the range.
void SaiFaixaInicial(TCarteiraBoleto &c);

// The number of lines of a bank text (a final line break adds none).
int LinhasTexto(const QString &texto);

// The controls the validation names (the window's objectNames).
namespace campo_carteira {
inline const QString Portador = QStringLiteral("dblPortador");
inline const QString Geracao = QStringLiteral("cbGeracao");
inline const QString Convenio = QStringLiteral("edtConvenio");
inline const QString LocalPgto = QStringLiteral("edtLocalPgto");
inline const QString FaixaFim = QStringLiteral("edtFaixaFim");
inline const QString FaixaAtual = QStringLiteral("edtFaixaAtual");
inline const QString DiasProtesto = QStringLiteral("edtDiasProtesto");
inline const QString NumRemessa = QStringLiteral("edtNumRemessa");
inline const QString CodCedente = QStringLiteral("edtCodCedente");
inline const QString TextoBanco = QStringLiteral("memTextoBanco");
inline const QString ClientId = QStringLiteral("edtClientId");
inline const QString ClientSecret = QStringLiteral("edtClientSecret");
inline const QString PostoBeneficiario = QStringLiteral("edtPostoBeneficiario");
inline const QString DiasNegativar = QStringLiteral("edtDiasNegativar");
} // namespace campo_carteira

struct TFalhaCarteira
{
    QString mensagem;
    QString campo;
    bool informacao = false; // the bank-API checks show as information, the others as warnings
};

// The checks of OK in order; the first failure, or nullopt. `api`: the generation list is offered and set
// to "API". `pastaPrograma`: where the API clients read their certificate and key files.
std::optional<TFalhaCarteira> ValidaCarteira(const TContextoCarteira &ctx, bool api,
                                             const QString &pastaPrograma);

} // namespace tavil::backoffice
