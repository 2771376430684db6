#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The layout of invoices printed on pre-printed forms by a dot-matrix printer (TB_NFVENDA_CONF_SIS, one
// row per printed element of a series), the series of non-electronic invoices (TB_NFVENDA_GEN_ID) and
// the ruler page that measures a form.
namespace tavil::backoffice {

struct TLinhaLayoutNF
{
    int ID_NF = 0;
    QString INFORMACAO;
    int LINHA = 0;
    int COLUNA = 0;
    int TAMANHO = 0;
    QString ATIVO = QStringLiteral("S");
    int INDICE = 0;
    QString LAYOUT;
    QString MASCARA;
    QString CAMPO;
    int ID_SERMOD = 0;
    QString GRUPO = QStringLiteral("9");
};

// The sort key of a row: LINHA * 1000 + COLUNA (0 for a row not placed).
int IndiceLayout(int linha, int coluna);

std::vector<TLinhaLayoutNF> CarregaLayout(platform::db::Connection &conexao, int idSermod);
// Writes a row ("update or insert ... matching (ID_NF)"); a row with key 0 takes a new key from
// GEN_TB_NFVENDA_CONF_SIS_ID. INDICE follows LINHA and COLUNA. Returns the key.
int GravaLinhaLayout(platform::db::Connection &conexao, TLinhaLayoutNF linha);

// Page length: the number between "CHR(" and ")" of the "@ TAM PAG" row's code.
std::optional<int> TamanhoPagina(const std::vector<TLinhaLayoutNF> &linhas);
void GravaTamanhoPagina(platform::db::Connection &conexao, int idSermod, int linhas);
// Items per page of the "@ NUMPROD" / "@ NUMSERV" rows (value held within 1 and 200).
std::optional<int> ItensPorPagina(const std::vector<TLinhaLayoutNF> &linhas, bool servicos);
void GravaItensPorPagina(platform::db::Connection &conexao, int idSermod, bool servicos, int itens);
// Spacing "1/6", "1/8" or "7/72": the first of the three rows with a positive INDICE.
QString EspacamentoEscolhido(const std::vector<TLinhaLayoutNF> &linhas);
void GravaEspacamento(platform::db::Connection &conexao, int idSermod, const QString &espacamento);

// The active series the layout is edited for (models 65, NS and 59 left out), SERIEMODELO = series "/" model.
struct TSerieNF
{
    int ID_SERMOD = 0;
    QString NF_SERIE;
    QString NF_MODELO;
    QString SERIEMODELO;
};
std::vector<TSerieNF> CarregaSeriesNF(platform::db::Connection &conexao);
// True when an active series has the same series and model (compared as numbers).
bool SerieJaCadastrada(platform::db::Connection &conexao, const QString &serie, const QString &modelo);
QString MensagemSerieJaCadastrada();

// "Inserir duplicatas (K até T)": false when the series already has them (nothing written).
bool InsereDuplicatasExtras(platform::db::Connection &conexao, int idSermod);
QString MensagemDuplicatasJaAdicionadas();

// A new invoice series. Returns the refusal's message, or an empty text when the series was stored.
// `senhaSupervisor` is asked for model 55.
struct TNovaSerie
{
    QString serie;
    QString modelo;
    QString proxima;
};
QString CriaSerieNF(platform::db::Connection &conexao, const TNovaSerie &nova,
                    const std::function<bool()> &senhaSupervisor);

// The ruler page: lines 0 to 69, blocks of ten columns (7 in normal pitch, 12 from a compressed-pitch row
// on), the spacing and pitch codes of the layout rows placed on each line. Ends every line with CR LF.
QByteArray BytesRegua(const std::vector<TLinhaLayoutNF> &linhas);
// Sends the ruler to the printer of tavil_local.ini ("Nota Fiscal 1"/"Nota Fiscal 2", "Impressora NN":
// Tipo, Nome, Porta). Returns the message to show (empty when printed).
QString ImprimeRegua(const std::vector<TLinhaLayoutNF> &linhas, const QString &arquivoIniLocal);

// The sample a preview shows for a numeric mask: "999.999,99" with "44,18" gives "44,18" right-aligned
// in ten characters.
QString AmostraMascara(const QString &mascara, const QString &layout);

} // namespace tavil::backoffice
