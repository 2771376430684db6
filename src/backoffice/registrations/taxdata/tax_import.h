#pragma once

#include <array>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The accountant's tax file imported into the products, without widgets: a "|"-separated text of 19
// fields per product (the first line a header), checked line by line against the code tables and applied
// through SP_IMPORTA_TRIBUTACAO_PROD in one transaction with its audit row and an archive copy of the file.
namespace tavil::backoffice {

inline constexpr int kCamposTributacao = 19;

// The header words of the 19 fields, in order.
const std::array<QString, kCamposTributacao> &CamposArquivoTributacao();

// One line as loaded: the 19 fields trimmed, exactly as read ("(null)" included), and the product key.
struct TLinhaTributacao
{
    int identificador = 0;
    int idEstoque = 0;
    std::array<QString, kCamposTributacao> campos;
};

// A code table of the file's help, as the database keeps it: the tab's title and its rows (code,
// description).
struct TTabelaAjudaTributacao
{
    QString titulo;
    std::vector<std::pair<QString, QString>> linhas;
};
// The CFOPs (for the PDV and the NF-e), the ICMS rates (NF-e/ECF and CF-e), CST and CSOSN, and the PIS,
// COFINS and IPI situations, in the file's field order.
std::vector<TTabelaAjudaTributacao> TabelasAjudaTributacao(platform::db::Connection &conexao);

// Whether a rate text follows the file's form: a point, no comma, no letter, and a Currency value once the
// point is read as the decimal comma ("7.50").
bool AliquotaArquivoValida(const QString &texto);

class TImportaTributacao
{
public:
    enum class Cor { Preto, Verde, Vermelho };

    explicit TImportaTributacao(platform::db::Connection &conexao);

    // Loads and checks the file: true when every line passed. The status text and its colour tell the
    // result; the lines read before a failure stay in `linhas`. Shows its dialog (information or error).
    bool ValidaArquivoTributacao(const QString &caminho);
    // Applies the loaded lines in one transaction (procedure per line, integrity keys, audit row, archive
    // copy); true on success. Shows its dialog. Afterwards a new file must be loaded to apply again.
    bool Aplica(qint16 idFuncionario, const QString &build);

    bool podeAplicar() const { return m_valido; }
    QString status;
    Cor cor = Cor::Preto;
    std::vector<TLinhaTributacao> linhas;

private:
    platform::db::Connection &m_conexao;
    QStringList m_arquivo;
    bool m_valido = false;
};

} // namespace tavil::backoffice
