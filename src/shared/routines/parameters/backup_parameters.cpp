/*
 * Keeps the built-in settings of the backup copies in one constant table, which feeds both the
 * base class constructor and chaves(). Rows go in the order of the Chave enumerators, and a row
 * added without its enumerator stops the build at the static_assert.
 */
#include "shared/routines/parameters/backup_parameters.h"

#include <iterator>

namespace tavil::shared {

namespace {

// clang-format off
constexpr DefinicaoParametro kDefinicoes[] = {
    {"BACKUP_EXE1", "KvB.EXE", "Executável da cópia 1"},
    {"BACKUP_NOME1", "DATA", "Nome do arquivo destino da cópia 1"},
    {"BACKUP_PARAM1", "D:\\desenvolvimento\\tavil\\build_2019", "Parâmetros cópia 1"},
    {"BACKUP_EXE2", "", "Executável da cópia 2"},
    {"BACKUP_NOME2", "", "Nome do arquivo destino da cópia 2"},
    {"BACKUP_PARAM2", "", "Parâmetros cópia 2"},
    {"BACKUP_COMANDO", "S", "S=Ao Sair do Sistema"},
};
// clang-format on

static_assert(std::size(kDefinicoes) == TBACKUP::kQuantidade, "one definition per key");

} // namespace

TBACKUP::TBACKUP(const TCarregaDadosBanco *carregador) : TGrupoParametros(carregador, kDefinicoes) {}

std::span<const DefinicaoParametro> TBACKUP::chaves()
{
    return kDefinicoes;
}

} // namespace tavil::shared
