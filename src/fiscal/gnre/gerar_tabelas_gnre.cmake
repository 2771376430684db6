# Builds the GNRE portal's service-address table (INI text) and the IBGE city-name table from the
# reference data and writes them as a C++ source. Called at build time with -DDADOS=<folder of the CSV
# files> -DSAIDA=<source to write>.

file(STRINGS "${DADOS}/gnre_webservices.csv" linhas ENCODING UTF-8)
list(REMOVE_AT linhas 0)
set(SEC_P "")
set(SEC_H "")
foreach(linha IN LISTS linhas)
  string(REPLACE "," ";" campos "${linha}")
  list(GET campos 0 servico)
  list(GET campos 1 ambiente)
  list(GET campos 2 url)
  if(servico STREQUAL "GnreLoteRecepcao")
    set(chave "GnreRecepcao")
  elseif(servico STREQUAL "GnreResultadoLote")
    set(chave "GnreRetRecepcao")
  elseif(servico STREQUAL "GnreConfigUF")
    set(chave "GnreConsultaConfigUF")
  else()
    continue()
  endif()
  if(ambiente STREQUAL "1")
    set(sec SEC_P)
  else()
    set(sec SEC_H)
  endif()
  foreach(versao "1.00" "2.00")
    string(APPEND ${sec} "${chave}_${versao}=${url}\\n")
  endforeach()
endforeach()

set(tabela "; Endereços do portal GNRE (gerado dos dados de referência)\\n[GNRE_PE_P]\\n${SEC_P}[GNRE_PE_H]\\n${SEC_H}")

file(STRINGS "${DADOS}/ibge_municipios.csv" municipios ENCODING UTF-8)
list(REMOVE_AT municipios 0)
set(itens "")
foreach(linha IN LISTS municipios)
  string(REPLACE "," ";" campos "${linha}")
  list(GET campos 0 codigo)
  list(GET campos 1 nome)
  string(REPLACE "\\" "\\\\" nome "${nome}")
  string(REPLACE "\"" "\\\"" nome "${nome}")
  string(APPEND itens "    {${codigo}, \"${nome}\"},\n")
endforeach()

file(WRITE "${SAIDA}" "// Generated from the reference data; do not edit.
#include <algorithm>
#include <iterator>

#include <QString>

namespace tavil::fiscal::gnre {

QString TabelaServicosGNRE()
{
    return QString::fromUtf8(\"${tabela}\");
}

namespace {
struct Municipio
{
    int codigo;
    const char *nome;
};
const Municipio kMunicipios[] = {
${itens}};
} // namespace

QString NomeMunicipioIBGE(const QString &codigo)
{
    bool ok = false;
    const int c = codigo.toInt(&ok);
    if (!ok)
        return {};
    const auto it = std::lower_bound(std::begin(kMunicipios), std::end(kMunicipios), c,
                                     [](const Municipio &m, int v) { return m.codigo < v; });
    return it != std::end(kMunicipios) && it->codigo == c ? QString::fromUtf8(it->nome) : QString();
}

} // namespace tavil::fiscal::gnre
")
