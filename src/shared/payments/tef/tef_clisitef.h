#pragma once

#include <functional>
#include <memory>
#include <set>

#include <QString>
#include <QStringList>

#include "shared/payments/tef/tef_clisitef_api.h"
#include "shared/payments/tef/tef_gestor.h"

// The CliSiTef gestor of the TEF component: it starts a function of the SiTef client library and answers the
// library command by command (messages, menus, field reads, QR codes, result fields) until the function
// ends; the stored result fields are its answer, which the component settles like any other. Confirming and
// undoing go through the library's finishing function, once per fiscal document.
namespace tavil::shared::tef {

enum TFscTEFDCliSiTefOperacaoCampo { tcString, tcDouble, tcCMC7, tcBarCode, tcStringMask };

using TFscTEFDCliSiTefExibeMenu = std::function<void(const QString &titulo, const QStringList &opcoes,
                                                     int &itemSelecionado, bool &voltarMenu)>;
using TFscTEFDCliSiTefObtemCampo = std::function<void(
    const QString &titulo, int tamanhoMinimo, int tamanhoMaximo, int tipoCampo,
    TFscTEFDCliSiTefOperacaoCampo operacao, QString &resposta, bool &digitado, bool &voltarMenu)>;

// The answer: numbered fields with a sequence, stored as text in which every byte below 32 or above 127 is
// written "\xHH".
class TFscTEFDRespCliSiTef : public TFscTEFDResp
{
public:
    TFscTEFDRespCliSiTef();
    // Repeating fields (141, 142, 600 to 607, 611 to 624) go to the first empty sequence from 1; the
    // others to sequence 0.
    void GravaInformacao(int identificacao, const QString &informacao);
    // The stored value of a field, decoded.
    QString Valor(int identificacao, int sequencia = 0) const;
    void ConteudoToProperty() override;
    bool Completa() const override { return !Header.isEmpty(); }

    static QString Codifica(const QString &texto);
    static QString Decodifica(const QString &texto);
};

class TFscTEFDCliSiTef : public TFscTEFDClass
{
public:
    explicit TFscTEFDCliSiTef(TFscTEFD *dono);
    ~TFscTEFDCliSiTef() override;

    // --- properties
    QString EnderecoIP, CodigoLoja, NumeroTerminal, CNPJEstabelecimento, CNPJSoftwareHouse, Operador;
    int PortaPinPad = 0;
    QStringList ParametrosAdicionais; // name=value lines
    QString Restricoes;
    QString DocumentoFiscal() const;
    void SetDocumentoFiscal(const QString &v) { m_documentoFiscal = v; }
    TDateTime DataHoraFiscal() const;
    void SetDataHoraFiscal(TDateTime v) { m_dataHoraFiscal = v; }
    int OperacaoATV = 111, OperacaoADM = 110, OperacaoCRT = 0, OperacaoCHQ = 1, OperacaoCNC = 200,
        OperacaoPRE = 115, OperacaoReImpressao = 112;
    TFscTEFDCliSiTefExibeMenu OnExibeMenu;
    TFscTEFDCliSiTefObtemCampo OnObtemCampo;
    bool ExibirErroRetorno = false;
    bool UsaUTF8() const { return m_api.UsaUTF8; }
    void SetUsaUTF8(bool v) { m_api.UsaUTF8 = v; }
    QStringList Respostas; // pre-answers, TipoCampo=value
    QString PathDLL() const { return m_api.PathDLL(); }
    void SetPathDLL(const QString &v) { m_api.SetPathDLL(v); }
    QString NomeBiblioteca() const { return m_api.NomeBiblioteca(); }
    void SetNomeBiblioteca(const QString &v) { m_api.SetNomeBiblioteca(v); }
    QString PinPadChaveAcesso, PinPadIdentificador;
    int UltimoSTS() const { return m_ultimoSTS; }
    TFscTEFCliSiTefAPI &API() { return m_api; }

    // --- the gestor's operations
    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override {}
    void ATV() override;
    bool ADM() override;
    bool CRT(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
             int moeda) override;
    bool CHQ(Currency valor, const QString &indiceFPG_ECF, const QString &documentoVinculado,
             const QString &cmc7, QChar tipoPessoa, const QString &documentoPessoa, TDateTime dataCheque,
             const QString &banco, const QString &agencia, const QString &agenciaDC, const QString &conta,
             const QString &contaDC, const QString &cheque, const QString &chequeDC,
             const QString &compensacao) override;
    using TFscTEFDClass::CNC;
    using TFscTEFDClass::CNF;
    using TFscTEFDClass::NCN;
    void CNF(const QString &rede, const QString &nsu, const QString &finalizacao,
             const QString &documentoVinculado) override;
    void NCN(const QString &rede, const QString &nsu, const QString &finalizacao, Currency valor,
             const QString &documentoVinculado) override;
    bool CNC(const QString &rede, const QString &nsu, TDateTime dataHoraTransacao, Currency valor,
             const QString &codigoAutorizacaoTransacao) override;
    bool PRE(Currency valor, const QString &documentoVinculado, int moeda) override;
    bool CDP(const QString &entidadeCliente, QString &resposta) override;
    QString NomeClasse() const override { return QStringLiteral("TFscTEFDCliSiTef"); }
    void ExibirMensagemPinPad(const QString &msgPinPad) override;

    void FinalizarTransacao(bool confirma, const QString &documentoVinculado, const QString &paramAdic);
    int DefineMensagemPermanentePinPad(const QString &mensagem);
    int ObtemQuantidadeTransacoesPendentes(TDateTime data, const QString &cupomFiscal);
    int EnviaRecebeSiTefDireto(int redeDestino, int funcaoSiTef, int offsetCartao, const QString &dadosTx,
                               QString &dadosRx, int &codigoResposta, int tempoEsperaRx,
                               const QString &cupomFiscal, bool confirmar, const QString &operador);
    int ValidaCampoCodigoEmBarras(const QString &dados, int &tipo);
    bool VerificaPresencaPinPad();
    QString ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString &chaveAcesso,
                                    const QString &identificador);

    // "@" and "/n" of the library's messages as line breaks.
    static QString TrocarQuebrasCliSiTef(const QString &texto);
    // The Brazilian money text of a value: "1.234,56".
    static QString FormataValor(Currency valor);

protected:
    void CopiarResposta(QString &arqBackup) override;
    void ProcessarResposta() override;
    bool ProcessarRespostaPagamento(const QString &indiceFPG_ECF, Currency valor) override;
    void ExigirRequisicaoIniciada() override;

private:
    TFscTEFDRespCliSiTef &RespCliSiTef() const;
    bool UsaParametrosCielo() const;
    int IniciarFuncaoCliSiTef(int funcao, const QString &header, QString restricoes, QString documento,
                              Currency valor);
    int ExecutarDialogoCliSiTef();
    void ExibirErroCliSiTef(int sts);
    // Starts the function, runs the dialogue and answers whether it ended with 0.
    bool Executa(int funcao, const QString &header, const QString &restricoes, const QString &documento,
                 Currency valor);

    TFscTEFCliSiTefAPI m_api;
    QString m_documentoFiscal;
    TDateTime m_dataHoraFiscal;
    bool m_iniciouRequisicao = false, m_reimpressao = false, m_cancelamento = false;
    QString m_documentosProcessados;
    QString m_arqBackUp;
    int m_ultimoSTS = 0;
};

} // namespace tavil::shared::tef
