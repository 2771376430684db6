/*
 * Looks up Brazilian states by abbreviation or by IBGE code in one constant table that also holds
 * their time zones. Both lookups by abbreviation go through findUF, so they accept exactly the
 * same spellings. An unknown state is reported by the return value, -1 or an empty string.
 */
#include "fiscal/enums/state_codes.h"

namespace tavil::fiscal {

namespace {

struct UFRow
{
    const char *uf;
    int codigo;
    const char *fuso; // IANA zone of the state's capital
};

// The 27 federative units in the order the fiscal layer has always kept them.
constexpr UFRow kUFs[] = {
    {"AC", 12, "America/Rio_Branco"},  {"AL", 27, "America/Maceio"},    {"AP", 16, "America/Belem"},
    {"AM", 13, "America/Manaus"},      {"BA", 29, "America/Bahia"},     {"CE", 23, "America/Fortaleza"},
    {"DF", 53, "America/Sao_Paulo"},   {"ES", 32, "America/Sao_Paulo"}, {"GO", 52, "America/Sao_Paulo"},
    {"MA", 21, "America/Fortaleza"},   {"MT", 51, "America/Cuiaba"},    {"MS", 50, "America/Campo_Grande"},
    {"MG", 31, "America/Sao_Paulo"},   {"PA", 15, "America/Belem"},     {"PB", 25, "America/Fortaleza"},
    {"PR", 41, "America/Sao_Paulo"},   {"PE", 26, "America/Recife"},    {"PI", 22, "America/Fortaleza"},
    {"RJ", 33, "America/Sao_Paulo"},   {"RN", 24, "America/Fortaleza"}, {"RS", 43, "America/Sao_Paulo"},
    {"RO", 11, "America/Porto_Velho"}, {"RR", 14, "America/Boa_Vista"}, {"SC", 42, "America/Sao_Paulo"},
    {"SP", 35, "America/Sao_Paulo"},   {"SE", 28, "America/Maceio"},    {"TO", 17, "America/Araguaina"},
};

// Returns a pointer into the static table, valid for the whole run and not to be freed, or null
// when nothing matches; both callers test for null.
const UFRow *findUF(const QString &uf)
{
    for (const UFRow &row : kUFs) {
        if (uf == QLatin1StringView(row.uf))
            return &row;
    }
    return nullptr;
}

} // namespace

int UFToCodigoUF(const QString &uf)
{
    const UFRow *row = findUF(uf);
    return row ? row->codigo : -1;
}

QString CodigoUFToUF(int codigo)
{
    // Codes are unique in the table, so the first match is the only one: 35 gives "SP". Zones are
    // shared between states and could not be searched backwards this way.
    for (const UFRow &row : kUFs) {
        if (row.codigo == codigo)
            return QString::fromLatin1(row.uf);
    }
    return {};
}

QStringList UFsBrasil()
{
    QStringList result;
    for (const UFRow &row : kUFs)
        result << QString::fromLatin1(row.uf);
    return result;
}

QString FusoHorarioUF(const QString &uf)
{
    const UFRow *row = findUF(uf);
    return row ? QString::fromLatin1(row->fuso) : QString();
}

} // namespace tavil::fiscal
