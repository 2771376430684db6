#pragma once

#include <QString>

#include "platform/core/datetime.h"
#include "platform/device/dynamic_library.h"
#include "shared/payments/tef/tef_clisitef_funcoes.h"

// The binding of the SiTef network's client library: the shared object is loaded from the folder
// `PathDLL` under the file name `NomeBiblioteca` (both settings), only when the file passes the check of
// outside code (a regular file of the installation's owner, not writable by group or others); the eleven
// functions are found by name. Every method binds first when needed and answers -1 while its function is
// missing. Texts go as Windows-1252, or UTF-8 with `UsaUTF8`.
namespace tavil::shared::tef {

class TFscTEFCliSiTefAPI
{
public:
    TFscTEFCliSiTefAPI() = default;
    ~TFscTEFCliSiTefAPI();
    TFscTEFCliSiTefAPI(const TFscTEFCliSiTefAPI &) = delete;
    TFscTEFCliSiTefAPI &operator=(const TFscTEFCliSiTefAPI &) = delete;

    static constexpr int kTamanhoBuffer = 20001;
    static QString NomeBibliotecaPadrao() { return QStringLiteral("libclisitef.so"); }

    bool Inicializada() const { return m_inicializada; }
    // True binds (raises EFscTEFErro "Erro ao carregar a função:<nome> de: <arquivo>"), False unbinds.
    void SetInicializada(bool valor);
    QString PathDLL() const { return m_pathDLL; }
    void SetPathDLL(const QString &pasta);
    QString NomeBiblioteca() const { return m_nomeBiblioteca; }
    void SetNomeBiblioteca(const QString &nome);
    // The file the binding loads: PathDLL trimmed, with one separator, and the file name.
    QString ArquivoBiblioteca() const;
    bool UsaUTF8 = false;

    int ConfiguraIntSiTefInterativo(const QString &pEnderecoIP, const QString &pCodigoLoja,
                                    const QString &pNumeroTerminal, int configuraResultado,
                                    const QString &pParametrosAdicionais);
    int IniciaFuncaoSiTefInterativo(int modalidade, const QString &pValor, const QString &pNumeroCuponFiscal,
                                    const QString &pDataFiscal, const QString &pHorario,
                                    const QString &pOperador, const QString &pParamAdic);
    // `buffer` goes in as the answer and comes back as the library's text (trailing blanks removed).
    int ContinuaFuncaoSiTefInterativo(int &proximoComando, int &tipoCampo, int &tamanhoMinimo,
                                      int &tamanhoMaximo, QString &buffer, int tamMaxBuffer,
                                      int continuaNavegacao);
    void FinalizaFuncaoSiTefInterativo(int pConfirma, const QString &pCupomFiscal, const QString &pDataFiscal,
                                       const QString &pHoraFiscal, const QString &pParamAdic);
    int DefineMensagemPermanentePinPad(const QString &mensagem);
    int ObtemQuantidadeTransacoesPendentes(platform::TDateTime data, const QString &cupomFiscal);
    int EnviaRecebeSiTefDireto(int redeDestino, int funcaoSiTef, int offsetCartao, const QString &dadosTx,
                               QString &dadosRx, int &codigoResposta, int tempoEsperaRx,
                               const QString &cupomFiscal, bool confirmar, const QString &operador);
    int ValidaCampoCodigoEmBarras(const QString &dados, int &tipo);
    bool VerificaPresencaPinPad();
    // 1 CPF, 2 CNPJ, 3 mobile number; '' on failure.
    QString ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString &chaveAcesso,
                                    const QString &identificador);
    QString LeDigitoPinPad(const QString &mensagemDisplay);

    static QString TraduzirErroInicializacao(int sts);
    static QString TraduzirErroTransacao(int sts);

private:
    QByteArray Codifica(const QString &texto) const;
    QString Decodifica(const char *texto, int tamanho) const;
    void Vincula();
    void Desvincula();

    bool m_inicializada = false;
    QString m_pathDLL;
    QString m_nomeBiblioteca = NomeBibliotecaPadrao();
    platform::TBibliotecaDinamica m_biblioteca;

    TavilCliSiTefConfigura xConfiguraIntSiTefInterativoEx = nullptr;
    TavilCliSiTefIniciaFuncao xIniciaFuncaoSiTefInterativo = nullptr;
    TavilCliSiTefContinuaFuncao xContinuaFuncaoSiTefInterativo = nullptr;
    TavilCliSiTefFinalizaFuncao xFinalizaFuncaoSiTefInterativo = nullptr;
    TavilCliSiTefMensagemPinPad xEscreveMensagemPermanentePinPad = nullptr;
    TavilCliSiTefPendentes xObtemQuantidadeTransacoesPendentes = nullptr;
    TavilCliSiTefValidaCodigoBarras xValidaCampoCodigoEmBarras = nullptr;
    TavilCliSiTefEnviaRecebe xEnviaRecebeSiTefDireto = nullptr;
    TavilCliSiTefPresencaPinPad xVerificaPresencaPinPad = nullptr;
    TavilCliSiTefObtemDadoPinPad xObtemDadoPinPadDiretoEx = nullptr;
    TavilCliSiTefLeDigitoPinPad xLeDigitoPinPad = nullptr;
};

} // namespace tavil::shared::tef
