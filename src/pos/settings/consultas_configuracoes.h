#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// What the point of sale's settings pages read and write beside the settings themselves: the ICMS relief
// reasons, the NFC-e model's sales and production series, the tills, and the contingency periods of the
// station with the closing of the open one. Each read runs in a read-committed read-only transaction of its
// own; a failed read raises.
namespace tavil::pos {

struct TMotivoDesoneracao
{
    int id = 0;
    QString descricao; // trimmed
};

// A till of the point of sale (REGIME "F") with its operator and "Ativo"/"Inativo", trimmed.
struct TCaixaPdv
{
    int id = 0;
    QString operador, situacao;
};

// A contingency period: entry and exit (null while open), reason and employee trimmed, and whether it holds
// for every station (no station identity).
struct TPeriodoContingencia
{
    QDateTime entrada, saida;
    QString motivo, funcionario;
    bool todosTerminais = false;
};

class TConsultasConfiguracoes
{
public:
    explicit TConsultasConfiguracoes(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The relief reasons by code.
    QList<TMotivoDesoneracao> MotivosDesoneracao() const;
    // The count of model-65 sales, and the active model-65 series (trimmed) by series.
    int VendasModelo65() const;
    QStringList SeriesProducaoNFCe() const;
    // The tills by id.
    QList<TCaixaPdv> Caixas() const;
    // The contingency periods for every station or for `serialHD`, in the order they were opened.
    QList<TPeriodoContingencia> PeriodosContingencia(const QString &serialHD) const;
    // Closes the open contingency `idContingencia` now, in a transaction of its own; false when it was not
    // open.
    bool EncerraContingencia(int idContingencia) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos
