#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The issuing company as V_EMITENTE gives it, loaded once at start-up by the sale screen and read by the
// point-of-sale routines (one per process, on the main thread). Each field is named after its column.
class TEmitente
{
public:
    static inline QString UF;
    static inline int ID_CIDADE = 0; // IBGE city code (its first two digits: the state code)
    static inline QString CIDADE;
    static inline QString CNPJ; // as stored
    static inline QString INSC_ESTAD;
    static inline QString INSC_MUNIC;
    static inline QString NOME;
    static inline QString NOME_FANTA;
    static inline QString DDD_COMER;
    static inline QString FONE_COMER;
    static inline QString END_CEP;
    static inline QString END_TIPO;
    static inline QString END_LOGRAD;
    static inline QString END_NUMERO;
    static inline QString END_COMPLE;
    static inline QString END_BAIRRO;
    static inline QString CNAE;
    static inline bool SIMPLES = false; // Simples Nacional: the column holds "S"

    // Fills the fields from the first row of V_EMITENTE on `pConnection` (null: the main connection);
    // without a row every field is empty (0, false). Database errors reach the caller, the fields
    // unchanged.
    static void Carregar(platform::db::Connection *pConnection = nullptr);
    // Every field back to empty.
    static void Limpar();
};

} // namespace tavil::pos
